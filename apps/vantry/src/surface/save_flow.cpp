#include "surface/save_flow.h"

#include <utility>

#include "operations/operation.h"
#include "scanning/save_job.h"
#include "surface/vantry.h"
#include "text/utf8.h"
#include "toolkit/portal.h"

namespace vantry::save_flow {

namespace {

using toolkit::portal::PickRequest;

void open_picker(Vantry& root, bool whole_document, std::string title, std::string name,
                 std::string thread) {
  root.save_whole_document = whole_document;
  root.save_picker = PickRequest::save(std::move(title), "Save", std::move(name))
                         .thread_name(std::move(thread))
                         .send();
}

pdf::Quality quality_of_choice(std::size_t choice) {
  switch (choice) {
    case 0:
      return pdf::Quality::kSmall;
    case 2:
      return pdf::Quality::kLossless;
    default:
      return pdf::Quality::kStandard;
  }
}

std::string shown_name(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || !text::utf8::is_valid(name)) return "the page";
  return name;
}

}  // namespace

void save_page(Vantry& root) {
  if (!root.current_page || root.save_picker) return;
  open_picker(root, false, "Save scanned page", "Scanned page.png", "vantry-scan-save-picker");
}

void save_document(Vantry& root) {
  if (root.pages.empty() || root.save_picker) return;
  open_picker(root, true, "Save scanned document", "Scanned document.pdf",
              "vantry-scan-document-save-picker");
}

std::filesystem::path with_extension(std::filesystem::path path, bool whole_document) {
  const std::string name = path.filename().string();
  if (name.size() > 1 && name.find('.', 1) != std::string::npos) return path;
  path += whole_document ? ".pdf" : ".png";
  return path;
}

void save_to(Vantry& root, std::filesystem::path chosen, bool whole_document) {
  const auto path = with_extension(std::move(chosen), whole_document);
  scanning::SaveJob job;
  job.path = path;
  const std::string name = shown_name(path);
  if (whole_document) {
    // The pages as they are now; later edits make new buffers and do not
    // reach the file being written.
    job.content = root.pages;
    job.quality = quality_of_choice(root.file_size_choice->get());
    job.success = Notice{"Scanned document saved", "Saved " + name + ".", true};
    job.failure =
        Notice{"Could not save scanned document", "Choose another location and try again.", false};
  } else {
    if (!root.current_page || !root.current_page->encoded || root.current_page->encoded->empty())
      return;
    job.content = root.current_page->encoded;
    job.success = Notice{"Scanned page saved", "Saved " + name + ".", true};
    job.failure =
        Notice{"Could not save scanned page", "Choose another location and try again.", false};
  }
  if (!root.services.runner) return;
  const Notice failure = job.failure;
  // A document save says which page versions it wrote, so that they count
  // as saved.
  std::vector<SavedVersion> versions;
  if (whole_document) {
    for (const auto& page : root.pages) versions.push_back({page.id, page.encoded});
  }
  const bool started = root.services.runner->start(
      "orva-save-scanned-page",
      [sender = root.sender, job = std::move(job), versions = std::move(versions), whole_document] {
        auto outcome = scanning::run_save(job);
        if (whole_document) {
          sender.send(DocumentSaved{versions, std::move(outcome)});
        } else {
          sender.send(std::move(outcome));
        }
      });
  if (!started) root.sender.send(finished(failure));
}

}  // namespace vantry::save_flow
