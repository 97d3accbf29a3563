#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "messages/print_preview.h"
#include "model/snapshot.h"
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
};

// The print page: the document and its preview, the printing options and
// the printer, with Cancel and (once a printer is chosen) Print.
toolkit::WidgetBox build_print_dialog(const Vantry& root, const PrintDialogInputs& inputs);

}  // namespace vantry
