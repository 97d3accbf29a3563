/*
 * Builds and runs the application's root: its constructors wire a message channel, local choice
 * states and the first refresh, and its show methods build a view from the latest service snapshot
 * and record which page kind is on screen. show_again rebuilds whatever page kind is current, but
 * a pending quit question and then a login question take precedence, in the same order page_id
 * reports them. The main constructor starts a refresh thread before anything else, while
 * without_refresh builds a root that starts none and installs no command handler. may_close and
 * handle_resource_operation both feed messages into the same handle function that update drains.
 */
#include "surface/vantry.h"

#include <algorithm>

#include "automation/resources.h"
#include "operations/refresh_thread.h"
#include "surface/choice_flow.h"
#include "surface/document_flow.h"
#include "surface/scan_flow.h"
#include "surface/views/dashboard.h"
#include "surface/views/loading.h"
#include "surface/views/pages.h"
#include "surface/views/print_dialog.h"
#include "surface/views/scan_page.h"
#include "toolkit/commands.h"

namespace vantry {

namespace {

// The root keeps the sender, which is copied into the command handler and worker threads; the
// receiver is drained one message per update call.
toolkit::ChannelPair<AppMessage> make_message_channel() { return toolkit::channel<AppMessage>(); }

}  // namespace

Vantry::Vantry(Services given, NoRefresh)
    : Vantry(std::move(given), make_message_channel(), NoRefresh{}) {}

// Only the loading view is built here; the local states stay empty, so both public paths call
// create_local_states afterwards.
Vantry::Vantry(Services given, toolkit::ChannelPair<AppMessage> channel, NoRefresh)
    : sender(std::move(channel.sender)),
      receiver(std::move(channel.receiver)),
      services(std::move(given)) {
  content = build_loading_view(*this);
}

Vantry::Vantry(Services given) : Vantry(std::move(given), make_message_channel(), NoRefresh{}) {
  // The refresh starts before the local states exist, as the window shows
  // loading from its first frame.
  start_refresh();
  create_local_states();
  // F5 and Ctrl+R refresh on every page, also on those without a Refresh
  // button (the error state, a printer's page).
  toolkit::set_command_handler([sender = sender](std::string_view role) {
    // Any other role is declined with false; a refresh returns whether the message could be
    // queued.
    if (role != "refresh") return false;
    return sender.send(Refresh{});
  });
  document_flow::look_for_kept_pages(*this);
  choice_flow::recall(*this);
  choice_flow::list_languages(*this);
}

std::unique_ptr<Vantry> Vantry::without_refresh(Services services) {
  std::unique_ptr<Vantry> root(new Vantry(std::move(services), NoRefresh{}));
  root->create_local_states();
  return root;
}

void Vantry::create_local_states() {
  // Each choice starts at a fixed default; the size_t states are positions in their choice lists.
  copies = toolkit::LocalState<double>::create(1.0);
  two_sided = toolkit::LocalState<bool>::create(false);
  print_choice_states = PrintChoiceStates::create();
  resolution_choice = toolkit::LocalState<std::size_t>::create(1);
  colour_choice = toolkit::LocalState<std::size_t>::create(0);
  source_choice = toolkit::LocalState<std::size_t>::create(0);
  file_size_choice = toolkit::LocalState<std::size_t>::create(1);
  crop_selection = toolkit::LocalState<toolkit::CropSelection>::create(toolkit::CropSelection{});
  login_user = toolkit::LocalState<toolkit::EnteredText>::create(toolkit::EnteredText{});
  login_password = toolkit::LocalState<toolkit::EnteredText>::create(toolkit::EnteredText{});
}

void Vantry::sync(toolkit::UpdateContext& context, toolkit::UpdateReason reason) {
  content->sync(context, reason);
}

std::vector<toolkit::Widget*> Vantry::children() { return {content.get()}; }

std::vector<std::string> Vantry::operation_types() const { return {"vantry.operation"}; }

bool Vantry::needs_idle_sync() const {
  // An open picker or a running refresh needs idle updates so that take_one_item keeps polling its
  // receiver when no input arrives.
  return refresh_task.has_value() || document_picker.has_value() || save_picker.has_value();
}

std::string Vantry::page_id() const {
  // In the order show_again picks what to show.
  if (asking_to_quit) return "quit-question";
  if (login) return "login-question";
  switch (shown) {
    case PageKind::loading:
      return "loading";
    case PageKind::welcome:
      return "welcome";
    case PageKind::dashboard:
      return "dashboard";
    case PageKind::queue:
      return "queue";
    case PageKind::printer:
      return "printer:" + shown_printer;
    case PageKind::history:
      return "history";
    case PageKind::diagnostics:
      return "diagnostics";
    case PageKind::find_printers:
      return "find-printers";
    case PageKind::print_dialog:
      return "print";
    case PageKind::scan:
      // Setting up a scan and reviewing its pages are two pages to the user.
      return current_page ? "scan-review" : "scan-setup";
  }
  // Reached only if shown holds a value outside the listed kinds.
  return {};
}

bool Vantry::take_structure_dirty() { return content->take_structure_dirty(); }

void Vantry::show(toolkit::WidgetBox page) { content = std::move(page); }

void Vantry::show(toolkit::WidgetBox page, PageKind kind) {
  // A question asked on one page is not carried, armed, to another.
  if (kind != shown) pending_cancel.reset();
  shown = kind;
  content = std::move(page);
}

// While the quit question covers the window, neither the scan page nor the dashboard counts as
// shown, so flows leave them unbuilt.
bool Vantry::showing_scan() const { return shown == PageKind::scan && !asking_to_quit; }

bool Vantry::showing_dashboard() const { return shown == PageKind::dashboard && !asking_to_quit; }

void Vantry::show_dashboard() {
  if (asking_to_quit) return;
  // Before the first snapshot there is nothing for the dashboard to show, so the welcome view
  // stands in.
  if (snapshot) {
    show(build_dashboard(*this, *snapshot, notice), PageKind::dashboard);
  } else {
    show(build_welcome_view(*this), PageKind::welcome);
  }
}

void Vantry::show_queue() {
  // Without a snapshot this does nothing and whatever page is on screen stays.
  if (snapshot) show(build_queue_page(*this, *snapshot, pending_cancel, notice), PageKind::queue);
}

void Vantry::show_history() {
  if (snapshot) show(build_history_page(*this, *snapshot, notice), PageKind::history);
}

void Vantry::show_diagnostics() {
  if (snapshot) show(build_diagnostics_page(*this, *snapshot), PageKind::diagnostics);
}

void Vantry::show_find_printers() {
  show(build_find_printers_page(*this, discovery, notice), PageKind::find_printers);
}

// shown_printer changes only when the name is found; a false result leaves the previous page and
// kind untouched.
bool Vantry::show_printer(const std::string& name) {
  if (!snapshot || !snapshot->printers) return false;
  for (const auto& printer : *snapshot->printers) {
    if (printer.name == name) {
      shown_printer = name;
      show(build_printer_page(*this, printer, notice), PageKind::printer);
      return true;
    }
  }
  return false;
}

// With all false, as take_snapshot passes, the print dialog and scan page stay as built, and only
// the other kinds are rebuilt from the new snapshot.
void Vantry::show_again(bool all) {
  // A question stays until it is answered, whatever else arrives; the page
  // under it is built afresh then.
  if (asking_to_quit) return;
  if (login) return show_login_question();
  switch (shown) {
    case PageKind::loading:
    // The loading and welcome kinds both go through show_dashboard, which picks welcome again
    // while no snapshot exists.
    case PageKind::welcome:
    case PageKind::dashboard:
      return show_dashboard();
    case PageKind::queue:
      return show_queue();
    case PageKind::history:
      return show_history();
    case PageKind::diagnostics:
      return show_diagnostics();
    case PageKind::find_printers:
      return show_find_printers();
    case PageKind::printer:
      // A printer that has gone away leaves its page for the dashboard.
      if (!show_printer(shown_printer)) show_dashboard();
      return;
    case PageKind::print_dialog:
      if (!all) return;
      // A print dialog with no document to show falls back to the dashboard.
      if (document_path) return show_print_dialog();
      return show_dashboard();
    case PageKind::scan:
      if (all) show_scan_page();
      return;
  }
}

// Closing is refused while any page is unsaved or a scan runs: two pages with one unsaved give
// unsaved true, so QuitRequested is queued and false returned; a later call with quit_confirmed
// set closes.
bool Vantry::may_close() {
  // A root that keeps no pages (a preview of sample data) closes freely.
  if (quit_confirmed || !services.session) return true;
  const bool unsaved =
      std::any_of(pages.begin(), pages.end(), [](const ScannedPage& page) { return !page.saved; });
  if (!unsaved && !scanning) return true;
  sender.send(QuitRequested{});
  return false;
}

void Vantry::show_scan_page() {
  // Without a snapshot or under the quit question, nothing is rebuilt and the current page stays.
  if (!snapshot || asking_to_quit) return;
  const ScanPageInputs inputs{
      *snapshot,    chosen_scanner, resolution_choice, colour_choice, source_choice, crop_selection,
      current_page, page_index,     pages.size(),      scanning,      notice};
  show(build_scan_page(*this, inputs), PageKind::scan);
}

void Vantry::show_print_dialog() {
  if (!snapshot || !document_path) return;
  const PrintDialogInputs inputs{
      *snapshot, *document_path, print_preview,       chosen_printer,      copies,
      two_sided, printer_offer,  print_choice_states, print_memory_damaged};
  show(build_print_dialog(*this, inputs), PageKind::print_dialog);
}

void Vantry::show_login_question() {
  if (login) show(build_login_question(*this, *login));
}

std::vector<toolkit::Resource> Vantry::resources() const {
  return automation::resource_tree(snapshot);
}

toolkit::OperationOutcome Vantry::handle_resource_operation(int execution_kind,
                                                            std::string_view operation_type,
                                                            std::string_view payload) {
  auto read = automation::read_operation(execution_kind, operation_type, payload);
  // read_operation yields either a finished outcome, returned as it is, or a message to handle.
  if (auto* outcome = std::get_if<toolkit::OperationOutcome>(&read)) return *outcome;
  // Automation reaches the handler at once, not through the queue, and is
  // never asked for a password: a refusal comes back as a failure notice.
  automating = true;
  handle(*this, std::move(std::get<AppMessage>(read)));
  automating = false;
  return toolkit::OperationOutcome::handled();
}

// Any earlier refresh task is dropped first, so a stale result cannot arrive after this one
// starts.
void Vantry::start_refresh(bool with_scanners) {
  refresh_task.reset();
  refreshed_at = clock;
  // Scanners are re-read when asked or when no snapshot exists yet; otherwise the previous scanner
  // list is passed along and only the rest is fetched.
  if (with_scanners || !snapshot) scanners_read_at = clock;
  // Without a runner or printing service no thread starts and refresh_task stays empty, though the
  // timestamps above still move to the current clock.
  if (services.runner && services.printing) {
    refresh_task = start_refresh_thread(
        *services.runner, services.printing,
        with_scanners || !snapshot ? std::nullopt : std::optional(snapshot->scanners),
        job_query(shown == PageKind::history));
  }
}

}  // namespace vantry
