// The preview states of scanning as work in progress: a scan running over
// pages already waiting, a stack under review, pages an earlier run left
// the question asked when the window closes, and the options a scanner
// offers with a page read in two languages.

#include "preview/scan_states.h"

#include "preview/sample_data.h"
#include "scanning/scan_choices.h"
#include "surface/vantry.h"
#include "surface/views/scan_page.h"

namespace vantry::preview {

namespace {

std::vector<ScannedPage> sample_stack(std::size_t count) {
  std::vector<ScannedPage> pages;
  for (std::size_t i = 0; i < count; ++i) {
    ScannedPage page = sample_scanned_page();
    page.id = i + 1;
    pages.push_back(std::move(page));
  }
  if (count >= 2) {
    pages[1].text.reset();
    pages[1].status = "No text was found on this page.";
    pages[1].looks_blank = true;
  }
  if (count >= 3) {
    pages[2].text.reset();
    pages[2].status = "Recognizing text…";
    pages[2].recognizing = true;
  }
  return pages;
}

void scan_running(Vantry& root, std::size_t waiting) {
  root.pages = sample_stack(waiting);
  root.chosen_scanner = "scanner0";
  root.scanning = true;
  root.scan_progress = ScanProgress{1, 40, 100};
}

// An office scanner that said what it offers, and a page read in two
// languages.
void scanner_options(Vantry& root) {
  root.chosen_scanner = "scanner0";
  root.scanner_offers["scanner0"] = scanning::offer_from(printing::ScannerOptions{
      printing::ResolutionChoices{std::nullopt, std::nullopt, 0, {100, 200, 300, 600, 1200}},
      {"Lineart", "Gray", "Color"},
      {"Flatbed", "ADF Front", "ADF Duplex"}});
  root.offered_languages = {{"eng", "English"},
                            {"fra", "French"},
                            {"deu", "German"},
                            {"ita", "Italian"},
                            {"spa", "Spanish"}};
  root.scan_languages = {"eng", "deu"};
  root.resolution_choice->set(2);
  root.colour_choice->set(0);
}

}  // namespace

bool show_scan_state(Vantry& root, int number) {
  const bool scanning_state =
      (number >= kScanRunning && number <= kScanQuit) || number == kScanOptions;
  if (!scanning_state) return false;
  root.snapshot = sample_snapshot();
  switch (number) {
    case kScanRunning:
      scan_running(root, 2);
      root.show_scan_page();
      return true;
    case kScanStack:
      scan_running(root, 4);
      root.page_index = 2;
      root.current_page = root.pages[2];
      root.show_scan_page();
      return true;
    case kScanRecover:
      root.unrecovered_ids = {1, 2, 3};
      root.show_dashboard();
      return true;
    case kScanOptions:
      scanner_options(root);
      root.show_scan_page();
      return true;
    case kScanQuit:
      root.pages = sample_stack(3);
      root.show(build_quit_question(root, 3, false));
      return true;
    default:
      return false;
  }
}

}  // namespace vantry::preview
