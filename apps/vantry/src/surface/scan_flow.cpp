#include "surface/scan_flow.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "operations/operation.h"
#include "scanning/recognition_job.h"
#include "scanning/scan_job.h"
#include "surface/choice_flow.h"
#include "surface/document_flow.h"
#include "surface/vantry.h"

namespace vantry::scan_flow {

namespace {

constexpr const char* kCouldNotRead = "Text could not be recognized on this page.";

// A page asked to be read again has text or was changed; one that has
// neither is read for the first time.
bool is_first_reading(const ScannedPage& page) { return !page.needs_update && !page.text; }

std::size_t recognition_limit() { return std::max(1u, std::thread::hardware_concurrency()); }

// Reads a page's text on a thread of its own; the result finds the page by
// the identity of its picture.
void start_recognition(Vantry& root, ScannedPage& page) {
  page.recognizing = true;
  ++root.recognitions_running;
  scanning::RecognitionRequest request{page.pixels,       page.format,   page.width,
                                       page.height,       page.language, is_first_reading(page),
                                       page.quarter_turns};
  start_reporting(
      root.services.runner, root.sender, Lane::kOwnThread, "orva-recognize-scanned-page",
      [request = std::move(request)] { return scanning::recognize_again(request); },
      RecognitionFinished{{page.pixels, std::string(kCouldNotRead)}});
}

// Starts the first reading of waiting pages while cores are free.
void pump_recognition(Vantry& root) {
  while (root.recognitions_running < recognition_limit() && !root.recognition_queue.empty()) {
    const auto id = root.recognition_queue.front();
    root.recognition_queue.erase(root.recognition_queue.begin());
    auto found = std::find_if(root.pages.begin(), root.pages.end(),
                              [id](const ScannedPage& page) { return page.id == id; });
    // Deleted or edited meanwhile: an edited page waits for its user.
    if (found == root.pages.end() || !found->recognizing) continue;
    start_recognition(root, *found);
  }
}

std::string page_phrase(std::size_t n) { return "Page " + std::to_string(n) + " scanned"; }

Notice ended_notice(const ScanEnded& message, std::size_t read_in_run) {
  using printing::ScanStop;
  const std::string kept =
      read_in_run == 0 ? std::string("No page was read.")
                       : std::to_string(read_in_run) + (read_in_run == 1 ? " page" : " pages") +
                             " read before " + (read_in_run == 1 ? "is" : "are") + " kept.";
  switch (message.stop) {
    case ScanStop::cancelled:
      return Notice{"Scan cancelled", kept, true};
    case ScanStop::feeder_empty:
      return Notice{"The feeder is empty.", "Load the pages and try again.", false};
    case ScanStop::jammed:
      return Notice{"The paper jammed at sheet " + std::to_string(message.sheet),
                    kept + " Clear the jam, then scan the rest.", false};
    case ScanStop::no_two_sided:
      return Notice{"This scanner has no two-sided unit",
                    "Choose Feeder to scan one side of each sheet.", false};
    default:
      return Notice{
          "Could not scan this page",
          "Check that the scanner is connected and the paper is positioned, then try again.",
          false};
  }
}

bool is_listed(const Vantry& root, const std::optional<std::string>& id) {
  return id && root.snapshot && root.snapshot->scanners &&
         std::any_of(root.snapshot->scanners->begin(), root.snapshot->scanners->end(),
                     [&](const auto& s) { return s.id == *id; });
}

// The scanner the page opens with: the chosen one while it is listed, else
// the one remembered from the last run, else the first listed.
std::optional<std::string> opening_scanner(const Vantry& root) {
  if (is_listed(root, root.chosen_scanner)) return root.chosen_scanner;
  if (is_listed(root, root.remembered_scanner)) return root.remembered_scanner;
  if (root.snapshot && root.snapshot->scanners && !root.snapshot->scanners->empty())
    return root.snapshot->scanners->front().id;
  return std::nullopt;
}

}  // namespace

void open(Vantry& root) {
  root.notice.reset();
  root.current_page.reset();
  root.asking_new_document = false;
  std::optional<std::string> scanner = opening_scanner(root);
  if (scanner && !root.scanning)
    choice_flow::switch_scanner(root, std::move(*scanner));
  else if (!root.scanning)
    root.chosen_scanner.reset();
  if (root.scan_memory_damaged) {
    root.scan_memory_damaged = false;
    root.notice =
        Notice{"Scan settings were reset",
               "The saved scan settings could not be read, so the defaults are used.", false};
  }
  root.show_scan_page();
}

void choose_scanner(Vantry& root, std::string id) {
  // The settings belong to the scan that is running.
  if (!root.scanning) choice_flow::switch_scanner(root, std::move(id));
  root.show_scan_page();
}

void start(Vantry& root) {
  // One scan at a time: a scanner reads one stack, and its pages belong to
  // the document it was started for.
  if (root.scanning || !root.chosen_scanner || !root.services.runner || !root.services.printing)
    return;
  scanning::ScanRequest request{*root.chosen_scanner, choice_flow::plan_and_remember(root)};
  root.scanning = true;
  root.cancelling_scan = false;
  root.scan_progress = ScanProgress{1, 0, 0};
  root.scan_cancel = std::make_shared<std::atomic<bool>>(false);
  root.pages_before_scan = root.pages.size();
  if (root.notice && !root.notice->success) root.notice.reset();
  root.show_scan_page();
  start_reporting(
      root.services.runner, root.sender, Lane::kOwnThread, "orva-scan-document",
      [service = root.services.printing, request = std::move(request),
       cancel = root.scan_cancel](const toolkit::Sender<AppMessage>& sender) {
        scanning::run_scan(*service, request, *cancel, sender);
      },
      ScanEnded{printing::ScanStop::failed, 0});
}

void progress(Vantry& root, ScanProgress message) {
  if (!root.scanning) return;
  root.scan_progress = message;
  if (root.showing_scan()) root.show_scan_page();
}

void finished(Vantry& root, ScanFinished message) {
  auto* page = std::get_if<ScannedPage>(&message.result);
  if (!page) {
    // Bytes that are no picture end nothing: the run goes on with the next
    // sheet and says so when it ends.
    root.notice = Notice{
        "Could not scan this page",
        "Check that the scanner is connected and the paper is positioned, then try again.", false};
    if (root.showing_scan()) root.show_scan_page();
    return;
  }
  document_flow::name_page(root, *page);
  const bool following = !root.current_page || root.page_index + 1 >= root.pages.size();
  if (page->recognizing) root.recognition_queue.push_back(page->id);
  root.pages.push_back(std::move(*page));
  document_flow::keep_page(root, root.pages.back());
  document_flow::keep_order(root);
  pump_recognition(root);
  const std::size_t number = root.pages.size();
  if (!root.showing_scan()) {
    // The user is elsewhere: say so there, and change nothing they see.
    root.page_index = number - 1;
    root.notice = Notice{page_phrase(number), "It is waiting in the scanned document.", true,
                         std::make_shared<const NoticeAction>(
                             NoticeAction{"vantry.notice.review", "Review", ReviewPages{}})};
    if (root.showing_dashboard()) root.show_dashboard();
    return;
  }
  if (following) {
    root.page_index = number - 1;
    root.current_page = root.pages.back();
    root.crop_selection->set(toolkit::CropSelection{});
  }
  root.show_scan_page();
}

void ended(Vantry& root, ScanEnded message) {
  const std::size_t read = root.pages.size() - std::min(root.pages.size(), root.pages_before_scan);
  root.scanning = false;
  root.cancelling_scan = false;
  root.scan_progress.reset();
  root.scan_cancel.reset();
  const bool clean = message.stop == printing::ScanStop::done;
  if (!clean) {
    root.notice = ended_notice(message, read);
  } else if (root.showing_scan() && root.notice && !root.notice->success) {
    // A failure of an earlier scan is not news on the review of this one.
    root.notice.reset();
  }
  if (root.showing_scan()) {
    root.show_scan_page();
  } else if (root.showing_dashboard() && !clean) {
    root.show_dashboard();
  }
}

void cancel(Vantry& root) {
  if (!root.scanning || !root.scan_cancel) return;
  root.scan_cancel->store(true);
  root.cancelling_scan = true;
  if (root.showing_scan()) root.show_scan_page();
}

void scan_another(Vantry& root) {
  root.notice.reset();
  root.current_page.reset();
  root.show_scan_page();
}

void recognize(Vantry& root) {
  if (root.page_index >= root.pages.size() || !root.services.runner) return;
  ScannedPage& page = root.pages[root.page_index];
  if (page.recognizing) return;
  start_recognition(root, page);
  root.current_page = page;
  root.show_scan_page();
}

void recognition_finished(Vantry& root, RecognitionFinished message) {
  if (root.recognitions_running > 0) --root.recognitions_running;
  pump_recognition(root);
  const auto& identity = message.recognition.pixels;
  auto found = std::find_if(root.pages.begin(), root.pages.end(),
                            [&](const ScannedPage& page) { return page.pixels == identity; });
  // The page was deleted, rotated or cropped meanwhile: its new version has
  // new buffers, and this result belongs to none of them.
  if (!identity || found == root.pages.end()) return;
  const bool first_reading = is_first_reading(*found);
  found->recognizing = false;
  if (auto* failure = std::get_if<std::string>(&message.recognition.outcome)) {
    if (first_reading) {
      found->status = std::move(*failure);
    } else {
      root.notice = Notice{"Text was not updated", std::move(*failure), false};
    }
  } else {
    auto& success = std::get<RecognitionSuccess>(message.recognition.outcome);
    found->text = std::move(success.text);
    found->words = std::move(success.words);
    // A first reading tells which way up the page was fed in; later ones
    // read it as the user turned it.
    if (first_reading && found->words) found->quarter_turns = found->words->quarter_turns % 4;
    found->status = std::move(success.status);
    found->looks_blank = success.looks_blank;
    found->needs_update = false;
  }
  document_flow::keep_page(root, *found, true);
  if (static_cast<std::size_t>(found - root.pages.begin()) == root.page_index &&
      root.current_page) {
    root.current_page = *found;
  }
  if (root.showing_scan()) root.show_scan_page();
}

}  // namespace vantry::scan_flow
