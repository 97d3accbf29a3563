#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "toolkit/local_state.h"
#include "toolkit/widget.h"

namespace toolkit_qt::testing {

// The local states a sample page binds its controls to.
struct SampleStates {
  toolkit::State<std::size_t> resolution = toolkit::LocalState<std::size_t>::create(1);
  toolkit::State<bool> two_sided = toolkit::LocalState<bool>::create(false);
  toolkit::State<double> copies = toolkit::LocalState<double>::create(1.0);
  toolkit::State<std::string> printer = toolkit::LocalState<std::string>::create("");
  toolkit::State<toolkit::CropSelection> crop =
      toolkit::LocalState<toolkit::CropSelection>::create({});
};

// A waiting page: a heading, a card and an indeterminate progress bar.
toolkit::WidgetBox loading_page();

// Told which button was pressed: its control id, and for the two buttons
// that share "sample.job.cancel" also "#0" or "#1".
using PressReport = std::function<void(const std::string& what)>;

// A page using every widget type the toolkit offers, framed like the
// application's pages. "sample.help" has no action; every other button
// reports its presses. A note, when given, shows under the heading.
toolkit::WidgetBox gallery_page(const SampleStates& states, PressReport report,
                                const std::string& note = "");

}  // namespace toolkit_qt::testing
