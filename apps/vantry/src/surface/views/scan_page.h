#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "messages/notice.h"
#include "messages/scanned_page.h"
#include "model/snapshot.h"
#include "toolkit/local_state.h"
#include "toolkit/widget.h"

namespace vantry {

class Vantry;

// Everything the scan page is built from.
struct ScanPageInputs {
  const ServiceSnapshot& snapshot;
  const std::optional<std::string>& chosen_scanner;
  toolkit::State<std::size_t> resolution_choice;
  toolkit::State<std::size_t> colour_choice;
  toolkit::State<std::size_t> source_choice;
  toolkit::State<toolkit::CropSelection> crop_selection;
  const std::optional<ScannedPage>& current_page;
  std::size_t page_index = 0;
  std::size_t page_count = 0;
  bool scanning = false;
  const std::optional<Notice>& notice;
};

// The scan page: the setup view while no page is under review, else the
// review of the current page.
toolkit::WidgetBox build_scan_page(const Vantry& root, const ScanPageInputs& inputs);

// The two views, for the page above and for tests.
toolkit::WidgetBox build_scan_setup(const Vantry& root, const ScanPageInputs& inputs);
toolkit::WidgetBox build_scan_review(const Vantry& root, const ScanPageInputs& inputs,
                                     const ScannedPage& page);

// A button per page with its number and state; the selected one stands out.
toolkit::WidgetBox build_page_strip(const Vantry& root);

// How far the running scan is, with "Cancel scan".
toolkit::WidgetBox build_scan_progress(const Vantry& root);

// The card that offers the pages an earlier run left unsaved; null when
// there are none.
toolkit::WidgetBox build_recovery_card(const Vantry& root);
// The question asked when the window closes with unsaved pages.
toolkit::WidgetBox build_quit_question(const Vantry& root, std::size_t unsaved, bool scanning);

}  // namespace vantry
