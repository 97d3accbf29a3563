#include "surface/scan_flow.h"

#include <algorithm>
#include <utility>

#include "scanning/page_edits.h"
#include "scanning/recognition_job.h"
#include "scanning/scan_job.h"
#include "surface/vantry.h"
#include "text/space.h"
#include "toolkit/clipboard.h"

namespace vantry::scan_flow {

namespace {

std::size_t page_count(const Vantry& root) { return root.pages.size(); }

// Ends every navigation and order change: a fresh copy of the selected page
// (none when the list is empty), the whole page selected for cropping.
void show_selected(Vantry& root) {
  if (root.page_index < page_count(root)) {
    root.current_page = root.pages[root.page_index];
  } else {
    root.current_page.reset();
  }
  root.crop_selection->set(toolkit::CropSelection{});
  root.show_scan_page();
}

// Puts an edited page in place of the selected one.
void replace_selected(Vantry& root, ScannedPage edited) {
  root.pages[root.page_index] = std::move(edited);
  root.current_page = root.pages[root.page_index];
  root.notice.reset();
}

void fail(Vantry& root, std::string title, std::string detail) {
  root.notice = Notice{std::move(title), std::move(detail), false};
  root.show_scan_page();
}

}  // namespace

void open(Vantry& root) {
  root.notice.reset();
  root.current_page.reset();
  root.pages.clear();
  root.page_index = 0;
  root.scanning = false;
  root.chosen_scanner.reset();
  if (root.snapshot && root.snapshot->scanners && !root.snapshot->scanners->empty()) {
    root.chosen_scanner = root.snapshot->scanners->front().id;
  }
  root.show_scan_page();
}

void choose_scanner(Vantry& root, std::string id) {
  root.chosen_scanner = std::move(id);
  root.show_scan_page();
}

void start(Vantry& root) {
  if (!root.chosen_scanner || !root.services.runner || !root.services.printing) return;
  scanning::ScanRequest request{
      *root.chosen_scanner,
      scanning::plan_from_choices(root.resolution_choice->get(), root.colour_choice->get(),
                                  root.source_choice->get(), root.language_choice->get())};
  root.scanning = true;
  root.show_scan_page();
  const bool started = root.services.runner->start(
      "orva-scan-document",
      [sender = root.sender, service = root.services.printing, request = std::move(request)] {
        try {
          sender.send(scanning::scan_one_page(*service, request));
        } catch (const std::exception&) {
          sender.send(ScanFinished{std::string("the scan failed")});
        }
      });
  if (!started) root.sender.send(ScanFinished{std::string("no thread for the scan")});
}

void finished(Vantry& root, ScanFinished message) {
  root.scanning = false;
  if (auto* page = std::get_if<ScannedPage>(&message.result)) {
    root.pages.push_back(std::move(*page));
    root.page_index = root.pages.size() - 1;
    root.current_page = root.pages.back();
    root.crop_selection->set(toolkit::CropSelection{});
  } else {
    root.notice = Notice{"Could not scan this page",
                         "Check that the scanner is connected and the paper is positioned, then "
                         "try again.",
                         false};
  }
  root.show_scan_page();
}

void scan_another(Vantry& root) {
  root.notice.reset();
  root.current_page.reset();
  root.show_scan_page();
}

void previous(Vantry& root) {
  if (root.page_index > 0) --root.page_index;
  show_selected(root);
}

void next(Vantry& root) {
  if (root.page_index + 1 < page_count(root)) ++root.page_index;
  show_selected(root);
}

void move_earlier(Vantry& root) {
  const std::size_t s = root.page_index;
  if (s > 0 && s < page_count(root)) {
    std::swap(root.pages[s - 1], root.pages[s]);
    root.page_index = s - 1;
  }
  show_selected(root);
}

void move_later(Vantry& root) {
  const std::size_t s = root.page_index;
  if (s + 1 < page_count(root)) {
    std::swap(root.pages[s], root.pages[s + 1]);
    root.page_index = s + 1;
  }
  show_selected(root);
}

void delete_page(Vantry& root) {
  if (root.page_index < page_count(root)) {
    root.pages.erase(root.pages.begin() + static_cast<std::ptrdiff_t>(root.page_index));
  }
  root.page_index = root.pages.empty() ? 0 : std::min(root.page_index, root.pages.size() - 1);
  show_selected(root);
}

void rotate(Vantry& root) {
  if (root.page_index >= page_count(root)) {
    root.show_scan_page();
    return;
  }
  auto turned = scanning::rotate_page(root.pages[root.page_index]);
  if (!turned) return fail(root, "Could not rotate this page", std::move(turned.error()));
  // The frame keeps its fractions; they now apply to the turned page.
  replace_selected(root, std::move(*turned));
  root.show_scan_page();
}

void apply_crop(Vantry& root) {
  const auto selection = root.crop_selection->get();
  if (selection == toolkit::CropSelection{}) return;
  if (root.page_index >= page_count(root)) {
    root.show_scan_page();
    return;
  }
  auto cropped = scanning::crop_page(root.pages[root.page_index], selection);
  if (!cropped) return fail(root, "Could not crop this page", std::move(cropped.error()));
  replace_selected(root, std::move(*cropped));
  root.crop_selection->set(toolkit::CropSelection{});
  root.show_scan_page();
}

void copy_text(Vantry& root) {
  if (!root.current_page || !root.current_page->text || text::is_blank(*root.current_page->text)) {
    return;
  }
  toolkit::text_selection::clipboard_copy(*root.current_page->text);
  root.notice = Notice{"Text copied", "Paste the recognized text into any app.", true};
  root.show_scan_page();
}

void recognize(Vantry& root) {
  if (root.page_index >= page_count(root) || !root.services.runner) return;
  ScannedPage& page = root.pages[root.page_index];
  if (page.recognizing) return;
  page.recognizing = true;
  root.current_page = page;
  root.show_scan_page();
  scanning::RecognitionRequest request{page.encoded, page.pixels, page.width, page.height,
                                       page.language};
  const bool started = root.services.runner->start(
      "orva-recognize-scanned-page", [sender = root.sender, request = std::move(request)] {
        try {
          sender.send(scanning::recognize_again(request));
        } catch (const std::exception&) {
          sender.send(RecognitionFinished{
              {request.encoded, std::string("Text could not be recognized on this page.")}});
        }
      });
  if (!started) {
    root.sender.send(RecognitionFinished{
        {page.encoded, std::string("Text could not be recognized on this page.")}});
  }
}

void recognition_finished(Vantry& root, RecognitionFinished message) {
  const auto& identity = message.recognition.encoded;
  auto found = std::find_if(root.pages.begin(), root.pages.end(),
                            [&](const ScannedPage& page) { return page.encoded == identity; });
  // The page was deleted, rotated or cropped meanwhile: its new version has
  // new buffers, and this result belongs to none of them.
  if (!identity || found == root.pages.end()) return;
  found->recognizing = false;
  if (auto* failure = std::get_if<std::string>(&message.recognition.outcome)) {
    root.notice = Notice{"Text was not updated", std::move(*failure), false};
  } else {
    auto& success = std::get<RecognitionSuccess>(message.recognition.outcome);
    found->text = std::move(success.text);
    found->words = std::move(success.words);
    found->status = std::move(success.status);
    found->needs_update = false;
  }
  if (static_cast<std::size_t>(found - root.pages.begin()) == root.page_index) {
    root.current_page = *found;
  }
  root.show_scan_page();
}

}  // namespace vantry::scan_flow
