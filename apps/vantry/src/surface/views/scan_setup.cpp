/*
 * Builds the scan setup page as one scrollable column: an optional notice, progress while a scan
 * runs, a card for the current document, a scanner card, a page settings card and a row of
 * actions. Every builder reads the Vantry root and the ScanPageInputs and changes neither; each
 * user action becomes a message sent through root.sender, such as StartNewDocument, ChooseScanner,
 * AddLanguage or StartScan. The in.scanning flag turns the settings into read-only text and hides
 * the Scan page and new-document buttons. build_scan_page shows the review view when a current
 * page is set and this setup view otherwise.
 */
#include <algorithm>
#include <array>

#include "model/wording.h"
#include "surface/choice_flow.h"
#include "surface/vantry.h"
#include "surface/views/parts.h"
#include "surface/views/scan_page.h"

namespace vantry {

using namespace parts;
using toolkit::Column;
using toolkit::Row;
using toolkit::WidgetBox;

namespace {

// One setting offered as a toggle group: the label shown above it, the option labels, the shared
// state that holds the chosen index, and the ids of the control and of its selection.
struct Choice {
  const char* label;
  std::vector<std::string> options;
  // Holds an index into options; fixed_choice falls back to the first option when the index is
  // past the end.
  toolkit::State<std::size_t> state;
  const char* control_id;
  const char* selection_id;
};

// Confirmation shown while root.asking_new_document is set. Discarding sends
// StartNewDocument{true}, which differs from the plain StartNewDocument{} sent by document_card's
// button. Keeping sends OpenScan{} and is the primary button.
WidgetBox new_document_question(const Vantry& root, std::size_t unsaved) {
  auto column = std::make_unique<Column>();
  // The verb follows the count: 1 gives "1 scanned page is not saved", 3 gives "3 scanned pages
  // are not saved".
  column->push(body_text("Start a new document? " + std::to_string(unsaved) +
                         (unsaved == 1 ? " scanned page is" : " scanned pages are") +
                         " not saved and will be discarded."));
  column->push(toolkit::gap(10));
  auto row = std::make_unique<Row>();
  row->push(message_button("vantry.scan.new.confirm", "Discard pages", toolkit::Icon::kNone,
                           root.sender, StartNewDocument{true}));
  auto keep = message_button("vantry.scan.new.keep", "Keep pages", toolkit::Icon::kNone,
                             root.sender, OpenScan{});
  keep->style = toolkit::ButtonStyle::Primary;
  row->push(std::move(keep));
  column->push(std::move(row));
  return column;
}

WidgetBox document_card(const Vantry& root, std::size_t page_count) {
  // With no pages there is nothing to discard, so neither the new-document button nor the question
  // is built.
  if (page_count == 0) {
    return toolkit::card::surface("Current document", body_text("No pages captured yet"));
  }
  // Counts the entries of root.pages whose saved flag is false, while page_count comes from the
  // inputs. For example, 3 pages with 1 unsaved give "3 pages waiting" without " · saved", and the
  // question then says "1 scanned page is".
  const std::size_t unsaved = static_cast<std::size_t>(
      std::count_if(root.pages.begin(), root.pages.end(), [](const auto& p) { return !p.saved; }));
  auto column = std::make_unique<Column>();
  std::string line = std::to_string(page_count) + (page_count == 1 ? " page" : " pages") +
                     " waiting — new scans will be added";
  if (unsaved == 0) line += " · saved";
  column->push(body_text(line));
  column->push(toolkit::gap(10));
  // The open question takes the place of the button. While a scan runs, neither is shown, so no
  // new document is offered mid-scan.
  if (root.asking_new_document) {
    column->push(new_document_question(root, unsaved));
  } else if (!root.scanning) {
    column->push(message_button("vantry.scan.new", "Start a new document", toolkit::Icon::kNone,
                                root.sender, StartNewDocument{}));
  }
  return toolkit::card::surface("Current document", std::move(column));
}

WidgetBox scanner_card(const Vantry& root, const ScanPageInputs& in) {
  auto column = std::make_unique<Column>();
  // A missing scanner list gets the unavailable card. An empty list is a different case: the loop
  // adds no buttons and the explanation below is shown.
  if (!in.snapshot.scanners) {
    column->push(unavailable_card(in.snapshot, CaredKinds{false, false, true}, root.sender));
  } else {
    for (const auto& scanner : *in.snapshot.scanners) {
      // Compares by id. The chosen scanner's button gets the "Selected: " prefix, and every button
      // still sends ChooseScanner.
      const bool chosen = in.chosen_scanner && *in.chosen_scanner == scanner.id;
      column->push(message_button("vantry.scan.device",
                                  chosen ? "Selected: " + scanner.name : scanner.name,
                                  toolkit::Icon::kNone, root.sender, ChooseScanner{scanner.id}));
    }
    if (in.snapshot.scanners->empty()) {
      column->push(body_text(
          "No scanner is available. Check its cable or network connection, then refresh Vantry."));
    }
  }
  return toolkit::card::surface("Scanner", std::move(column));
}

// Puts the label as text above a toggle group built from the choice's ids, options and shared
// state. The label is also set on the group itself.
WidgetBox choice_group(const Choice& choice) {
  auto group =
      std::make_unique<toolkit::ToggleGroup>(choice.control_id, choice.options, choice.state);
  group->selection_id = choice.selection_id;
  group->label = choice.label;
  auto column = std::make_unique<Column>();
  column->push(body_text(choice.label));
  column->push(toolkit::gap(6));
  column->push(std::move(group));
  return column;
}

// While a scan runs its settings are shown, not offered: they belong to it.
WidgetBox fixed_choice(const Choice& choice) {
  const std::size_t chosen = choice.state->get();
  // An index past the end shows the first option: with two options and state 3, options[0] is
  // shown.
  const std::string value =
      chosen < choice.options.size() ? choice.options[chosen] : choice.options.front();
  return body_text(std::string(choice.label) + ": " + value);
}

// Works for any option type that has a label member convertible to std::string, as the mode and
// source offers do.
template <typename Option>
std::vector<std::string> labels_of(const std::vector<Option>& options) {
  std::vector<std::string> labels;
  for (const auto& option : options) labels.push_back(option.label);
  return labels;
}

std::vector<std::string> dpi_labels(const std::vector<std::uint16_t>& resolutions) {
  std::vector<std::string> labels;
  // For example, {150, 300} gives "150 dpi" and "300 dpi".
  for (auto dpi : resolutions) labels.push_back(std::to_string(dpi) + " dpi");
  return labels;
}

std::string language_of(const Vantry& root, const std::string& code) {
  for (const auto& option : root.offered_languages) {
    // Shows the offered name for a code. An unknown code is shown as the code itself.
    if (option.code == code) return option.name;
  }
  return code;
}

std::string chosen_languages(const Vantry& root) {
  std::string names;
  for (const auto& code : root.scan_languages) {
    // Joins the names with " + " in the chosen order: codes with names A and B give "A + B". With
    // no codes chosen, the result is empty.
    names += (names.empty() ? "" : " + ") + language_of(root, code);
  }
  return names;
}

// The languages a page is read in: one or more of those the engine reads.
// The chosen ones are listed, each removable while another stays; a list
// adds one more.
WidgetBox language_choice(const Vantry& root) {
  auto column = std::make_unique<Column>();
  column->push(body_text("Text language"));
  column->push(toolkit::gap(6));
  column->push(body_text(chosen_languages(root)));
  // Remove buttons appear only when two or more languages are chosen, so the last language can't
  // be removed. Each id ends with the language code so the ids stay distinct.
  if (root.scan_languages.size() > 1) {
    column->push(toolkit::gap(6));
    auto row = std::make_unique<Row>();
    for (const auto& code : root.scan_languages) {
      row->push(message_button("vantry.scan.language.remove." + code,
                               "Remove " + language_of(root, code), toolkit::Icon::kNone,
                               root.sender, RemoveLanguage{code}));
    }
    column->push(std::move(row));
  }
  // Keeps the offered languages that are not yet chosen, in offered order. When every language is
  // chosen, the list is empty and no dropdown is built.
  std::vector<toolkit::Dropdown::Option> others;
  for (const auto& option : root.offered_languages) {
    if (std::find(root.scan_languages.begin(), root.scan_languages.end(), option.code) ==
        root.scan_languages.end()) {
      others.push_back({option.code, option.name});
    }
  }
  if (!others.empty()) {
    column->push(toolkit::gap(6));
    auto add = std::make_unique<toolkit::Dropdown>();
    add->with_id("vantry.scan.language.add").with_placeholder("Also read another language");
    // No initial value, so the placeholder shows until a language is picked.
    add->set_value_options(std::move(others), std::nullopt);
    add->label = "Also read another language";
    // The sender is copied into the lambda because the dropdown calls it later, after this build
    // has returned.
    add->on_change = [sender = root.sender](const std::string& code) {
      sender.send(AddLanguage{code});
    };
    column->push(std::move(add));
  }
  return column;
}

WidgetBox settings_card(const Vantry& root, const ScanPageInputs& in) {
  // The resolutions, modes and sources come from the offer for the current root. Their labels are
  // rebuilt on every build, while the chosen indices live in the input states.
  const scanning::ScanOffer offer = choice_flow::offer_for(root);
  // The array's order is the display order: Quality, Appearance, then Paper source.
  const std::array<Choice, 3> choices{{
      {"Quality", dpi_labels(offer.resolutions), in.resolution_choice, "vantry.scan.resolution",
       "vantry.scan.resolution.select"},
      {"Appearance", labels_of(offer.modes), in.colour_choice, "vantry.scan.color",
       "vantry.scan.color.select"},
      {"Paper source", labels_of(offer.sources), in.source_choice, "vantry.scan.source",
       "vantry.scan.source.select"},
  }};
  auto column = std::make_unique<Column>();
  // The i > 0 tests keep a gap off the top. Fixed lines are 6 apart and toggle groups are 14
  // apart.
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (in.scanning) {
      if (i > 0) column->push(toolkit::gap(6));
      column->push(fixed_choice(choices[i]));
      continue;
    }
    if (i > 0) column->push(toolkit::gap(14));
    column->push(choice_group(choices[i]));
  }
  // The language follows the same rule: a plain line while scanning, and the editable choice
  // otherwise.
  if (in.scanning) {
    column->push(toolkit::gap(6));
    column->push(body_text("Text language: " + chosen_languages(root)));
  } else {
    column->push(toolkit::gap(14));
    column->push(language_choice(root));
  }
  return toolkit::card::surface("Page settings", std::move(column));
}

WidgetBox action_row(const Vantry& root, const ScanPageInputs& in) {
  auto row = std::make_unique<Row>();
  // Cancel is always present. Review pages needs at least one page. Scan page needs a chosen
  // scanner and no scan running.
  row->push(message_button("vantry.scan.cancel", "Cancel", toolkit::Icon::kNone, root.sender,
                           ShowDashboard{}));
  if (in.page_count > 0) {
    row->push(message_button("vantry.scan.review", "Review pages", toolkit::Icon::kNone,
                             root.sender, ReviewPages{}));
  }
  if (in.chosen_scanner && !in.scanning) {
    auto start = message_button("vantry.scan.start", "Scan page", toolkit::Icon::kScanner,
                                root.sender, StartScan{});
    start->style = toolkit::ButtonStyle::Primary;
    row->push(std::move(start));
  }
  return row;
}

}  // namespace

// Stacks the parts in a fixed order. The notice and the progress are added only when they apply,
// each followed by its own gap.
WidgetBox build_scan_setup(const Vantry& root, const ScanPageInputs& in) {
  auto page = std::make_unique<Column>();
  page->push(page_header(root.sender, "Scan a document",
                         "Choose the scanner and how this page should look"));
  page->push(toolkit::gap(20));
  if (in.notice) {
    page->push(notice_banner(*in.notice, root.sender));
    page->push(toolkit::gap(14));
  }
  if (in.scanning) {
    page->push(build_scan_progress(root));
    page->push(toolkit::gap(14));
  }
  page->push(document_card(root, in.page_count));
  page->push(toolkit::gap(16));
  page->push(scanner_card(root, in));
  page->push(toolkit::gap(16));
  page->push(settings_card(root, in));
  page->push(toolkit::gap(16));
  page->push(action_row(root, in));
  // Wrapped so the long column can scroll.
  return std::make_unique<toolkit::Scrollable>(std::move(page));
}

WidgetBox build_scan_page(const Vantry& root, const ScanPageInputs& inputs) {
  // A current page in the inputs switches the whole page to reviewing that page.
  if (inputs.current_page) return build_scan_review(root, inputs, *inputs.current_page);
  return build_scan_setup(root, inputs);
}

}  // namespace vantry
