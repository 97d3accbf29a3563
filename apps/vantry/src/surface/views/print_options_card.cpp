// The print page's options card: copies, and every choice the chosen
// printer offers, each set to what the page holds for it.
#include "model/print_choices.h"
#include "model/print_wording.h"
#include "printing/page_ranges.h"
#include "surface/print_flow.h"
#include "surface/vantry.h"
#include "surface/views/parts.h"
#include "surface/views/print_dialog.h"

namespace vantry {

using namespace parts;
using toolkit::Column;
using toolkit::Row;
using toolkit::WidgetBox;

namespace {

// The label sits at the left and the control at the right edge, with a spacer taking the free
// width between them; the label is plain text and is not linked to the control.
WidgetBox labelled_row(std::string label, WidgetBox control) {
  auto row = std::make_unique<Row>();
  row->push(body_text(std::move(label)));
  row->push(std::make_unique<toolkit::Spacer>());
  row->push(std::move(control));
  return row;
}

// A dropdown of the printer's options for one choice, bound to its cell.
// Choices the preview shows rebuild the page when they change.
WidgetBox choice(const Vantry& root, const char* id, const char* label,
                 const std::vector<print_choices::Option>& options,
                 const toolkit::State<std::string>& cell, bool shown_in_preview) {
  // The dropdown lists the printer's options in the order the options list gives them, each as a
  // value with its label.
  std::vector<toolkit::Dropdown::Option> values;
  for (const auto& option : options) values.push_back({option.value, option.label});
  auto dropdown = std::make_unique<toolkit::Dropdown>();
  dropdown->with_id(id);
  // The dropdown opens on the cell's current value, and publishing the cell makes later picks land
  // in the page's choice state.
  dropdown->set_value_options(std::move(values), cell->get());
  dropdown->publish_local_state(cell);
  dropdown->label = label;
  // Only paper size and orientation pass true (see offered_rows), so only they send
  // PrintChoiceChanged to have the preview rebuilt; colour, quality and pages per sheet just
  // update their cell.
  if (shown_in_preview) {
    dropdown->on_change = [sender = root.sender](const std::string&) {
      sender.send(PrintChoiceChanged{});
    };
  }
  return labelled_row(label, std::move(dropdown));
}

// The same label is used as the toggle's own text and as the row's label at the left.
WidgetBox toggle_row(const char* id, const char* label, const toolkit::State<bool>& cell) {
  auto toggle = toolkit::Toggle::from_state(cell, label);
  toggle->id = id;
  return labelled_row(label, std::move(toggle));
}

void copies_rows(Column& column, const PrintDialogInputs& in, bool collate) {
  // The number input keeps copies between 1 and 99. The collate toggle appears only when the
  // caller reports that the printer offers collation, which is false while no printer options are
  // known.
  auto copies = toolkit::NumberInput::from_state(in.copies);
  copies->with_id("vantry.print.copies").with_range(1, 99);
  copies->label = "Number of copies";
  column.push(labelled_row("Copies", std::move(copies)));
  if (collate) {
    column.push(toolkit::gap(12));
    column.push(toggle_row("vantry.print.collate", "Collate copies", in.choices.collate));
  }
}

// The pages field, with the reason beside it when what is typed cannot be
// printed.
void pages_rows(const Vantry& root, Column& column, const PrintDialogInputs& in) {
  auto field = toolkit::TextInput::from_state(in.choices.pages);
  field->with_id("vantry.print.pages");
  field->label = "Pages to print";
  field->placeholder = "All pages";
  // The change is sent on commit, not on every keystroke, so a half-typed range does not rebuild
  // the page at each character.
  field->on_commit = [sender = root.sender](const std::string&) {
    sender.send(PrintChoiceChanged{});
  };
  column.push(labelled_row("Pages", std::move(field)));
  // The typed text is parsed again on every build against the preview's known page count: a
  // failure shows the reason worded with that count, and a success shows the example hint, which
  // also covers the empty field.
  const auto count = print_flow::known_page_count(in.preview);
  const auto read = printing::parse_page_ranges(in.choices.pages->get(), count);
  if (!read) {
    column.push(toolkit::gap(6));
    column.push(body_text(print_wording::page_range_problem(read.error(), count)));
  } else {
    column.push(secondary_text("For example 1-3, 7. Leave empty for all pages."));
  }
}

void offered_rows(const Vantry& root, Column& column, const PrintDialogInputs& in,
                  const printing::PrinterOptions& offer) {
  // Every section this function adds is preceded by the same 12 px gap, so sections stay evenly
  // spaced whichever of them appear.
  const auto gap = [&column] { column.push(toolkit::gap(12)); };
  if (offer.page_ranges) {
    gap();
    pages_rows(root, column, in);
  }
  // Each entry holds the cell by reference; the cells belong to in.choices and the array lives
  // only during this call.
  struct Choice {
    const char* id;
    const char* label;
    std::vector<print_choices::Option> options;
    const toolkit::State<std::string>& cell;
    bool in_preview;
  };
  const Choice choices[] = {
      {"vantry.print.paper", "Paper size", print_choices::paper_options(offer), in.choices.paper,
       true},
      {"vantry.print.orientation", "Orientation", print_choices::orientation_options(offer),
       in.choices.orientation, true},
      {"vantry.print.color", "Color", print_choices::colour_options(offer), in.choices.colour,
       false},
      {"vantry.print.quality", "Quality", print_choices::quality_options(offer), in.choices.quality,
       false},
      {"vantry.print.pages-per-sheet", "Pages per sheet",
       print_choices::pages_per_sheet_options(offer), in.choices.pages_per_sheet, false},
  };
  // A choice with no options is skipped along with its gap, so a printer that offers no quality
  // settings, for example, shows no quality row at all.
  for (const auto& each : choices) {
    if (each.options.empty()) continue;
    gap();
    column.push(choice(root, each.id, each.label, each.options, each.cell, each.in_preview));
  }
}

}  // namespace

WidgetBox print_options_card(const Vantry& root, const PrintDialogInputs& in) {
  // offer is null whenever in.offer holds anything other than PrinterOptions, such as while the
  // options are still loading.
  const auto* offer = std::get_if<printing::PrinterOptions>(&in.offer);
  auto column = std::make_unique<Column>();
  copies_rows(*column, in, offer && offer->collate);
  if (offer) offered_rows(root, *column, in, *offer);
  // The two-sided toggle also shows while no options are known; only a printer known to lack
  // two-sided printing hides it. It is bound to in.two_sided rather than to a cell in in.choices.
  if (!offer || offer->two_sided) {
    column->push(toolkit::gap(12));
    column->push(toggle_row("vantry.print.two-sided", "Print on both sides", in.two_sided));
  }
  // The loading note appears only for OptionsLoading; any other non-options alternative of
  // in.offer shows neither the printer's choices nor this note.
  if (std::holds_alternative<OptionsLoading>(in.offer)) {
    column->push(toolkit::gap(12));
    column->push(secondary_text("Reading the printer's options…"));
  }
  // The note explains why the printer's own defaults stand in for the remembered settings that
  // could not be read.
  if (in.memory_damaged) {
    column->push(toolkit::gap(12));
    column->push(secondary_text(
        "The saved print settings could not be read, so the printer's own are used."));
  }
  return toolkit::card::surface("Printing options", std::move(column));
}

}  // namespace vantry
