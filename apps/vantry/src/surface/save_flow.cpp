#include "surface/save_flow.h"

#include <system_error>
#include <utility>

#include "operations/operation.h"
#include "scanning/save_job.h"
#include "surface/choice_flow.h"
#include "surface/vantry.h"
#include "text/utf8.h"
#include "toolkit/portal.h"

namespace vantry::save_flow {

namespace {

using toolkit::portal::PickRequest;

const char* extension_of(bool whole_document) { return whole_document ? "pdf" : "png"; }

// Opens the picker of the kind, suggesting `name`.
void open_picker(Vantry& root, bool whole_document, std::string name) {
  root.save_whole_document = whole_document;
  PickRequest request = whole_document
                            ? PickRequest::save("Save scanned document", "Save", std::move(name))
                                  .thread_name("vantry-scan-document-save-picker")
                            : PickRequest::save("Save scanned page", "Save", std::move(name))
                                  .thread_name("vantry-scan-save-picker");
  root.save_picker = request.added_extension(extension_of(whole_document)).send();
}

std::string shown_name(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || !text::utf8::is_valid(name)) return "the page";
  return name;
}

// Anything at all under that name, a dangling link included.
bool something_at(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

bool has_picture(const Vantry& root) {
  return root.current_page && root.current_page->pixels && !root.current_page->pixels->empty();
}

}  // namespace

void save_page(Vantry& root) {
  if (!root.current_page || root.save_picker) return;
  open_picker(root, false, "Scanned page.png");
}

void save_document(Vantry& root) {
  if (root.pages.empty() || root.save_picker) return;
  open_picker(root, true, "Scanned document.pdf");
}

std::filesystem::path with_extension(std::filesystem::path path, bool whole_document) {
  return toolkit::portal::with_added_extension(std::move(path), extension_of(whole_document));
}

void save_to(Vantry& root, std::filesystem::path chosen, bool whole_document) {
  // The page under review may have gone while the picker was open.
  if (!whole_document && !has_picture(root)) return;
  const auto path = with_extension(chosen, whole_document);
  // The picker confirmed the name it answered with; a file under the name
  // made from it was never shown to the user, so they are asked about that
  // name before it is replaced.
  if (path != chosen && something_at(path)) {
    open_picker(root, whole_document, path.string());
    return;
  }
  scanning::SaveJob job;
  job.path = path;
  const std::string name = shown_name(path);
  if (whole_document) {
    // The pages as they are now; later edits make new buffers and do not
    // reach the file being written.
    job.content = root.pages;
    job.quality = choice_flow::file_size_and_remember(root, root.file_size_choice->get());
    job.success = Notice{"Scanned document saved", "Saved " + name + ".", true};
    job.failure =
        Notice{"Could not save scanned document", "Choose another location and try again.", false};
  } else {
    // The picture as the review shows it, shared, not copied: the thread
    // encodes it, so the interface never waits for the compression.
    const ScannedPage& page = *root.current_page;
    job.content = scanning::PagePicture{page.pixels, page.format, page.width, page.height,
                                        page.quarter_turns};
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
    for (const auto& page : root.pages) versions.push_back({page.id, page.pixels});
  }
  start_reporting(
      root.services.runner, root.sender, Lane::kOwnThread, "orva-save-scanned-page",
      [job = std::move(job), versions = std::move(versions), whole_document]() -> AppMessage {
        auto outcome = scanning::run_save(job);
        if (whole_document) return DocumentSaved{versions, std::move(outcome)};
        return outcome;
      },
      finished(failure));
}

}  // namespace vantry::save_flow
