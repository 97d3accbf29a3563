#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "messages/print_preview.h"
#include "model/print_choices.h"
#include "model/snapshot.h"
#include "surface/print_choice_states.h"
#include "toolkit/local_state.h"
#include "toolkit/widget.h"

namespace vantry {

class Vantry;

// Everything the print page is built from.
struct PrintDialogInputs {
  const ServiceSnapshot& snapshot;
  const std::filesystem::path& document_path;
  const PrintPreview& preview;
  const std::optional<std::string>& chosen_printer;
  toolkit::State<double> copies;
  toolkit::State<bool> two_sided;
  const PrinterOffer& offer;
  const PrintChoiceStates& choices;
  // The remembered choices could not be read, so the printer's own are shown.
  bool memory_damaged = false;
};

// The print page: the printer first, then the document's preview and the
// options the printer offers, with Cancel and (once a printer is chosen)
// Print.
toolkit::WidgetBox build_print_dialog(const Vantry& root, const PrintDialogInputs& inputs);

// The options card: copies and every choice the chosen printer offers.
toolkit::WidgetBox print_options_card(const Vantry& root, const PrintDialogInputs& inputs);

}  // namespace vantry
