/*
 * Builds the root window for a numbered preview state from the fixed sample data.
 * build_preview_root first offers the number to show_scan_state, then handles the login state
 * itself, and otherwise hands the number to page_for. page_for picks one surface view builder and
 * feeds it either a snapshot variant or inputs made locally. Each variant starts from
 * sample_snapshot and changes only the first printer and the first document, so every view sees
 * the same printers and jobs apart from the state it demonstrates. Any number page_for does not
 * list, 0 included, falls to the quiet dashboard.
 */
#include "preview/preview_root.h"

#include "preview/sample_data.h"
#include "preview/scan_states.h"
#include "surface/views/dashboard.h"
#include "surface/views/loading.h"
#include "surface/views/pages.h"
#include "surface/views/print_dialog.h"
#include "surface/views/scan_page.h"

namespace vantry::preview {

namespace {

using printing::JobState;
using printing::QueueState;

// The sample with nothing under way: the first printer is idle and the first document is
// completed. Its completed count is raised to its total so progress reads full (8 of 12 becomes 12
// of 12).
ServiceSnapshot quiet_snapshot() {
  auto snapshot = sample_snapshot();
  (*snapshot.printers)[0].state = QueueState::idle;
  auto& first = (*snapshot.documents)[0];
  first.state = JobState::completed;
  first.pages_completed = first.page_total;
  return snapshot;
}

// The sample with the first printer stopped and refusing new work, and its first document stopped
// for the same reason, so the dashboard has something that needs attention.
ServiceSnapshot attention_snapshot() {
  auto snapshot = sample_snapshot();
  auto& printer = (*snapshot.printers)[0];
  printer.accepting = false;
  printer.state = QueueState::stopped;
  printer.state_reasons = {"media-empty-warning"};
  auto& first = (*snapshot.documents)[0];
  first.state = JobState::stopped;
  first.state_reasons = {"media-empty-warning"};
  return snapshot;
}

// Printers, documents and scanners all carry the same error, as the views receive when the service
// cannot be reached.
ServiceSnapshot unavailable_snapshot() {
  const auto failed = std::unexpected(std::string("service unavailable"));
  return ServiceSnapshot{failed, failed, failed};
}

// The print page with its own local states: two copies on A4, both sides,
// pages 1-2; in the paused state, the printer paused and pages past the
// document's end.
toolkit::WidgetBox print_page(const Vantry& root, bool paused) {
  auto snapshot = sample_snapshot();
  if (paused) (*snapshot.printers)[0].state = QueueState::stopped;
  const std::filesystem::path document = "Travel itinerary.pdf";
  const PrintPreview picture = sample_print_preview();
  const std::optional<std::string> printer = (*snapshot.printers)[0].name;
  const PrinterOffer offer = sample_printer_options();
  const auto choices = PrintChoiceStates::create();
  // Starts from the choices the offer implies with no earlier selection, then replaces the paper,
  // because the sample offer defaults to Letter.
  auto chosen = print_choices::initial_choices(sample_printer_options(), std::nullopt);
  chosen.paper = "iso_a4_210x297mm";
  choices.write(chosen);
  choices.pages->set(paused ? "2-5" : "1-2");
  // Positional aggregate initialisation, so the arguments must follow the field order of
  // PrintDialogInputs.
  const PrintDialogInputs inputs{snapshot,
                                 document,
                                 picture,
                                 printer,
                                 toolkit::LocalState<double>::create(2.0),
                                 toolkit::LocalState<bool>::create(true),
                                 offer,
                                 choices};
  return build_print_dialog(root, inputs);
}

// The scan page with its own local states; with a page under review in
// state 9.
toolkit::WidgetBox scan_page(const Vantry& root, bool with_page) {
  const auto snapshot = sample_snapshot();
  const std::optional<std::string> scanner = "scanner0";
  const std::optional<ScannedPage> page =
      with_page ? std::optional<ScannedPage>(sample_scanned_page()) : std::nullopt;
  const std::optional<Notice> no_notice;
  // Each call makes a separate LocalState, so the three index states below never share a value.
  auto index = [](std::size_t value) { return toolkit::LocalState<std::size_t>::create(value); };
  const ScanPageInputs inputs{
      snapshot, scanner,  index(1),
      index(0), index(0), toolkit::LocalState<toolkit::CropSelection>::create({}),
      page,     0,        with_page ? 1u : 0u,
      false,    no_notice};
  return build_scan_page(root, inputs);
}

// The question for an account after the print system refused pausing a
// printer once, over the printer's page.
void show_login_state(Vantry& root) {
  // The snapshot and the shown printer page must be in place before the question is shown over
  // them.
  root.snapshot = sample_snapshot();
  root.shown = PageKind::printer;
  root.shown_printer = "Office_Laser";
  root.login =
      LoginQuestion{std::make_shared<const RepeatedOperation>(
                        RepeatedOperation{SetPrinterEnabled{"Office_Laser", false}}),
                    "pause Office Laser",
                    Notice{"Could not pause printer",
                           "Nothing changed. Check the printer connection and try again.", false},
                    1,
                    false,
                    std::string("guest")};
  // Prefills the user field with the same name the question carries.
  root.login_user->set(toolkit::EnteredText(std::string("guest")));
  root.show_login_question();
}

// Number 18 sits beside 7 because both build the print page, differing only in the paused flag.
toolkit::WidgetBox page_for(const Vantry& root, int state) {
  const std::optional<Notice> no_notice;
  switch (state) {
    case 1:
      return build_dashboard(root, sample_snapshot(), no_notice);
    case 2:
      return build_dashboard(root, attention_snapshot(), no_notice);
    case 3:
      return build_welcome_view(root);
    case 4:
      return build_queue_page(root, sample_snapshot(), std::nullopt, no_notice);
    case 5:
      // Takes the first printer from a second, freshly built sample, which has the same content as
      // the snapshot passed beside it.
      return build_printer_page(root, sample_snapshot(), (*sample_snapshot().printers)[0]);
    case 6:
      return build_find_printers_page(root, DiscoveryView(sample_discovered_printers()));
    case 7:
      return print_page(root, false);
    case 18:
      return print_page(root, true);
    case 8:
      return scan_page(root, false);
    case 9:
      return scan_page(root, true);
    case 10:
      return build_history_page(root, sample_snapshot());
    case 11:
      return build_diagnostics_page(root, sample_snapshot());
    case 12:
      return build_dashboard(root, unavailable_snapshot(), no_notice);
    default:
      return build_dashboard(root, quiet_snapshot(), no_notice);
  }
}

}  // namespace

std::unique_ptr<Vantry> build_preview_root(int state_number, Services services) {
  auto root = Vantry::without_refresh(std::move(services));
  // show_scan_state returns false without touching the root for numbers outside its scan states,
  // so the checks below still see a fresh root.
  if (show_scan_state(*root, state_number)) return root;
  // The login state is set up on the root and shown as a question, not built as a page widget, so
  // it cannot go through page_for.
  if (state_number == 17) {
    show_login_state(*root);
    return root;
  }
  root->show(page_for(*root, state_number));
  return root;
}

}  // namespace vantry::preview
