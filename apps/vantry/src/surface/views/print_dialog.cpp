/*
 * Builds the print page: a header, then a printer picker kept above the scrolling body, then the
 * options card beside a preview of the sheet, and finally a footer with Cancel and Print.
 * Everything is read from PrintDialogInputs, through a const reference: the snapshot's printers,
 * the chosen queue name, the offered printer options, the paper and orientation choices and the
 * preview state. This file's controls pass choices back as messages: ChoosePrinter from the
 * dropdown, and CancelPrint or SubmitPrint from the footer.
 */
#include "surface/views/print_dialog.h"

#include <algorithm>

#include "model/derived.h"
#include "model/print_wording.h"
#include "model/wording.h"
#include "printing/media_names.h"
#include "surface/print_flow.h"
#include "surface/vantry.h"
#include "surface/views/parts.h"
#include "text/utf8.h"

namespace vantry {

using namespace parts;
using toolkit::Column;
using toolkit::Container;
using toolkit::Row;
using toolkit::WidgetBox;

namespace {

// The options card's rows read well from this width and gain nothing past
// the larger one; the preview card is never narrower than a small sheet.
constexpr int kOptionsLeast = 300;
constexpr int kOptionsMost = 480;
constexpr int kPreviewLeast = 260;

// Only the file name is shown. An empty name, as for a path ending in a separator, or a name that
// is not valid UTF-8 becomes "Selected document".
std::string shown_document_name(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || !text::utf8::is_valid(name)) return "Selected document";
  return name;
}

std::string label_of(const std::vector<print_choices::Option>& options, const std::string& value) {
  for (const auto& option : options) {
    if (option.value == value) return option.label;
  }
  // When no option matches the value, the label is an empty string, and the sheet caption receives
  // it as it is.
  return {};
}

// The sheet the document will be printed on, its first page on it when
// there is a picture.
std::unique_ptr<toolkit::SheetPreview> sheet(const PrintDialogInputs& in, const std::string& name) {
  auto preview = std::make_unique<toolkit::SheetPreview>();
  std::string paper;
  std::string orientation;
  // Labels exist only when the printer's options have arrived; otherwise paper and orientation
  // stay empty. The sheet's shape is still worked out from the chosen values either way.
  if (const auto* offer = std::get_if<printing::PrinterOptions>(&in.offer)) {
    paper = label_of(print_choices::paper_options(*offer), in.choices.paper->get());
    orientation =
        label_of(print_choices::orientation_options(*offer), in.choices.orientation->get());
  }
  const auto shape =
      print_choices::sheet_shape(in.choices.paper->get(), in.choices.orientation->get());
  preview->sheet_width = static_cast<std::uint32_t>(shape.width);
  preview->sheet_height = static_cast<std::uint32_t>(shape.height);
  // With a rendered picture, the pixels are drawn on the sheet and it is labelled as a preview; in
  // every other preview state only the bare sheet is shown.
  if (const auto* ready = std::get_if<PreviewReady>(&in.preview)) {
    preview->rgba = ready->pixels;
    preview->width = ready->width;
    preview->height = ready->height;
    preview->accessible_label = "Preview of " + name;
  } else {
    preview->accessible_label = "Sheet for " + name;
  }
  // The page count in the caption comes from the preview state, through known_page_count.
  preview->caption =
      print_wording::sheet_caption(paper, orientation, print_flow::known_page_count(in.preview));
  return preview;
}

// What the preview says below the sheet while it has no picture.
void preview_state(Column& column, const PrintPreview& preview) {
  // PreviewReady, and any other state not tested here, adds nothing below the sheet.
  if (std::holds_alternative<PreviewPreparing>(preview)) {
    auto bar = toolkit::ProgressBar::indeterminate();
    bar->accessible_label = "Preparing document preview";
    column.push(std::move(bar));
  } else if (std::holds_alternative<PreviewLocked>(preview)) {
    column.push(body_text("Password-protected"));
    column.push(secondary_text("This document needs a password to open."));
  } else if (std::holds_alternative<PreviewUnavailable>(preview)) {
    column.push(body_text("Preview unavailable"));
    column.push(secondary_text("The original document is unchanged."));
  }
}

// A card at least `least` wide that takes a share of the spare width, up
// to `most`.
WidgetBox sized(WidgetBox card, int least, int most) {
  auto box = std::make_unique<Container>(std::move(card));
  // The least width becomes the container's size and the most becomes its max_width. The print
  // page passes 300 to 480 for the options, and 260 to kWideFrame (1120) for the preview.
  box->size = least;
  box->max_width = most;
  return box;
}

WidgetBox document_card(const PrintDialogInputs& in) {
  const std::string name = shown_document_name(in.document_path);
  auto column = std::make_unique<Column>();
  column->push(sheet(in, name));
  column->push(toolkit::gap(10));
  preview_state(*column, in.preview);
  // Only a locked document is called unprintable; while the preview is preparing, or after it
  // failed, the card still reads "Ready to print".
  if (std::holds_alternative<PreviewLocked>(in.preview)) {
    column->push(body_text("Cannot print"));
    column->push(secondary_text("Vantry cannot print documents protected by a password."));
  } else {
    column->push(body_text("Ready to print"));
    column->push(secondary_text("The printer will render this document"));
  }
  return toolkit::card::surface(name, std::move(column));
}

const printing::PrinterQueue* chosen_queue(const PrintDialogInputs& in) {
  // Returns null when no printer is chosen, when the printer list did not arrive, or when the
  // chosen name is not in the list. Otherwise it points into in.snapshot and is valid only as long
  // as that snapshot is.
  if (!in.chosen_printer || !in.snapshot.printers) return nullptr;
  const auto& printers = *in.snapshot.printers;
  const auto found = std::find_if(printers.begin(), printers.end(), [&](const auto& printer) {
    return printer.name == *in.chosen_printer;
  });
  return found == printers.end() ? nullptr : &*found;
}

// The printer comes first and stays in view: the choice every other one
// depends on, with a word when it will not print right away.
WidgetBox printer_card(const Vantry& root, const PrintDialogInputs& in) {
  std::vector<toolkit::Dropdown::Option> options;
  if (in.snapshot.printers) {
    for (const auto& printer : *in.snapshot.printers) {
      // Each option's value is the queue name, and ChoosePrinter carries that name back; the label
      // adds the display name and the wording of the status.
      options.push_back({printer.name, printer_display_name(printer.name) + " (" +
                                           wording::printer_status(printer) + ")"});
    }
  }
  auto dropdown = std::make_unique<toolkit::Dropdown>();
  dropdown->with_id("vantry.print.printer").with_placeholder("Choose a printer");
  // The chosen name is passed as the current value. With no printers in the snapshot, the dropdown
  // gets an empty list.
  dropdown->set_value_options(std::move(options), in.chosen_printer);
  dropdown->label = "Printer";
  dropdown->on_change = [sender = root.sender](const std::string& queue) {
    sender.send(ChoosePrinter{queue});
  };
  auto column = std::make_unique<Column>();
  column->push(std::move(dropdown));
  const auto* printer = chosen_queue(in);
  // When no matching queue is found there is no warning, and the hint text below is shown instead.
  const auto warning =
      printer ? print_wording::printer_warning(*printer, printer_display_name(printer->name))
              : std::nullopt;
  column->push(toolkit::gap(8));
  if (warning) {
    auto row = std::make_unique<Row>();
    row->push(std::make_unique<toolkit::IconWidget>(toolkit::Icon::kPrinter, 18,
                                                    toolkit::Tone::kWarning));
    row->push(body_text(*warning));
    column->push(std::move(row));
  } else {
    column->push(secondary_text("Choose where to send this document."));
  }
  return toolkit::card::surface("Printer", std::move(column));
}

WidgetBox footer(const Vantry& root, const PrintDialogInputs& in) {
  auto buttons = std::make_unique<Row>();
  buttons->push(std::make_unique<toolkit::Spacer>());
  buttons->push(message_button("vantry.print.cancel", "Cancel", toolkit::Icon::kNone, root.sender,
                               CancelPrint{}));
  // Print appears only when a printer is chosen and the document is not password-locked; Cancel is
  // always there.
  if (in.chosen_printer && !std::holds_alternative<PreviewLocked>(in.preview)) {
    auto print = message_button("vantry.print.submit", "Print", toolkit::Icon::kPrinter,
                                root.sender, SubmitPrint{});
    print->style = toolkit::ButtonStyle::Primary;
    buttons->push(std::move(print));
  }
  auto column = std::make_unique<Column>();
  column->push(std::make_unique<toolkit::Divider>());
  column->push(toolkit::gap(12));
  column->push(std::move(buttons));
  return column;
}

}  // namespace

WidgetBox build_print_dialog(const Vantry& root, const PrintDialogInputs& in) {
  auto body = std::make_unique<Column>();
  if (!in.snapshot.printers) {
    // Shown only when the printer list is missing; this CaredKinds sets only its first field.
    body->push(unavailable_card(in.snapshot, CaredKinds{true, false, false}, root.sender));
    body->push(toolkit::gap(12));
  }
  // The options first: they are what the user came to set. Beside them the
  // preview takes the width they do not need, and its sheet grows with it;
  // a window too narrow for both cards stacks them.
  auto cards = std::make_unique<Row>();
  cards->push(sized(print_options_card(root, in), kOptionsLeast, kOptionsMost));
  cards->push(sized(document_card(in), kPreviewLeast, kWideFrame));
  body->push(std::move(cards));
  body->push(toolkit::gap(24));

  auto page = std::make_unique<Column>();
  page->push(
      page_header(root.sender, "Print a document", "Review the document and choose a printer"));
  page->push(toolkit::gap(16));
  page->push(printer_card(root, in));
  page->push(toolkit::gap(12));
  // Only the body scrolls. The header, printer card and footer stay outside it, and the page is
  // centred without the scrolling that page_frame would add.
  page->push(std::make_unique<toolkit::Scrollable>(std::move(body)));
  page->push(toolkit::gap(8));
  page->push(footer(root, in));
  return centred(std::move(page), kWideFrame);
}

}  // namespace vantry
