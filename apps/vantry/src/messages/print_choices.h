#pragma once

#include <optional>
#include <string>
#include <variant>

#include "model/print_choices.h"
#include "printing/print_options.h"

namespace vantry {

// The options thread's answer for `queue`: what the printer offers (none
// when it did not say), and what was last chosen for it.
struct PrinterOptionsArrived {
  std::string queue;
  std::optional<printing::PrinterOptions> options;
  std::optional<RememberedPrint> remembered;
  // The file of remembered choices could not be read.
  bool memory_damaged = false;
};

// A choice on the print page changed what the page shows (the paper or
// the orientation of the preview, or the pages to print).
struct PrintChoiceChanged {};

}  // namespace vantry
