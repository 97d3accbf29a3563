#include "surface/views/print_dialog.h"

#include "model/derived.h"
#include "model/wording.h"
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

std::string shown_document_name(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || !text::utf8::is_valid(name)) return "Selected document";
  return name;
}

WidgetBox preview_box(const PrintPreview& preview, const std::string& name) {
  auto box = std::make_unique<Container>();
  box->size = 180;
  box->height = std::holds_alternative<PreviewReady>(preview) ? 220 : 138;
  if (std::holds_alternative<PreviewPreparing>(preview)) {
    auto bar = toolkit::ProgressBar::indeterminate();
    bar->accessible_label = "Preparing document preview";
    box->child = std::move(bar);
  } else if (const auto* ready = std::get_if<PreviewReady>(&preview)) {
    auto image = std::make_unique<toolkit::Image>();
    image->rgba = ready->pixels;
    image->width = ready->width;
    image->height = ready->height;
    image->accessible_label = "Preview of " + name;
    box->child = std::move(image);
  } else if (std::holds_alternative<PreviewLocked>(preview)) {
    auto column = std::make_unique<Column>();
    column->push(body_text("Password-protected"));
    column->push(secondary_text("This document needs a password to open."));
    box->child = std::move(column);
  } else {
    auto column = std::make_unique<Column>();
    column->push(std::make_unique<toolkit::IconWidget>(toolkit::Icon::kOpen, 30));
    column->push(toolkit::gap(10));
    column->push(body_text("Preview unavailable"));
    column->push(secondary_text("The original document is unchanged."));
    box->child = std::move(column);
  }
  return box;
}

WidgetBox at_least(WidgetBox card, int width) {
  auto box = std::make_unique<Container>(std::move(card));
  box->size = width;
  return box;
}

WidgetBox document_card(const PrintDialogInputs& in) {
  const std::string name = shown_document_name(in.document_path);
  auto column = std::make_unique<Column>();
  column->push(preview_box(in.preview, name));
  column->push(toolkit::gap(10));
  if (std::holds_alternative<PreviewLocked>(in.preview)) {
    column->push(body_text("Cannot print"));
    column->push(secondary_text("Vantry cannot print documents protected by a password."));
  } else {
    column->push(body_text("Ready to print"));
    column->push(secondary_text("The printer will render this document"));
  }
  return toolkit::card::surface(name, std::move(column));
}

WidgetBox labelled_row(std::string label, WidgetBox control) {
  auto row = std::make_unique<Row>();
  row->push(body_text(std::move(label)));
  row->push(std::make_unique<toolkit::Spacer>());
  row->push(std::move(control));
  return row;
}

WidgetBox options_card(const PrintDialogInputs& in) {
  auto copies = toolkit::NumberInput::from_state(in.copies);
  copies->with_id("vantry.print.copies").with_range(1, 99);
  copies->label = "Number of copies";
  auto column = std::make_unique<Column>();
  column->push(labelled_row("Copies", std::move(copies)));
  column->push(toolkit::gap(18));
  // The id lets automation clients switch two-sided printing like the copies field.
  auto two_sided = toolkit::Toggle::from_state(in.two_sided, "Print on both sides");
  two_sided->id = "vantry.print.two-sided";
  column->push(labelled_row("Print on both sides", std::move(two_sided)));
  return toolkit::card::surface("Printing options", std::move(column));
}

WidgetBox printer_card(const Vantry& root, const PrintDialogInputs& in) {
  std::vector<toolkit::Dropdown::Option> options;
  if (in.snapshot.printers) {
    for (const auto& printer : *in.snapshot.printers) {
      options.push_back({printer.name, printer_display_name(printer.name) + " (" +
                                           wording::printer_status(printer) + ")"});
    }
  }
  auto dropdown = std::make_unique<toolkit::Dropdown>();
  dropdown->with_id("vantry.print.printer").with_placeholder("Choose a printer");
  dropdown->set_value_options(std::move(options), in.chosen_printer);
  dropdown->label = "Printer";
  dropdown->on_change = [sender = root.sender](const std::string& queue) {
    sender.send(ChoosePrinter{queue});
  };
  auto column = std::make_unique<Column>();
  column->push(std::move(dropdown));
  column->push(toolkit::gap(10));
  column->push(secondary_text("Choose where to send this document."));
  return toolkit::card::surface("Printer", std::move(column));
}

WidgetBox footer(const Vantry& root, const PrintDialogInputs& in) {
  auto buttons = std::make_unique<Row>();
  buttons->push(std::make_unique<toolkit::Spacer>());
  buttons->push(message_button("vantry.print.cancel", "Cancel", toolkit::Icon::kNone, root.sender,
                               CancelPrint{}));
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
    body->push(unavailable_card(in.snapshot, CaredKinds{true, false, false}, root.sender));
    body->push(toolkit::gap(12));
  }
  // Three cards side by side; a window too narrow for them stacks them.
  auto cards = std::make_unique<Row>();
  cards->push(at_least(document_card(in), 260));
  cards->push(at_least(options_card(in), 260));
  cards->push(at_least(printer_card(root, in), 260));
  body->push(std::move(cards));
  body->push(toolkit::gap(24));

  auto page = std::make_unique<Column>();
  page->push(
      page_header(root.sender, "Print a document", "Review the document and choose a printer"));
  page->push(toolkit::gap(16));
  page->push(std::make_unique<toolkit::Scrollable>(std::move(body)));
  page->push(toolkit::gap(8));
  page->push(footer(root, in));
  return centred(std::move(page), kWideFrame);
}

}  // namespace vantry
