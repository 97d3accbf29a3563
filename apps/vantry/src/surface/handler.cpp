// The central action handler: every change a press, an automation request or
// a finished background job causes goes through `handle`.

#include <exception>
#include <utility>
#include <variant>

#include "model/derived.h"
#include "model/refresh.h"
#include "operations/authorized.h"
#include "operations/operation.h"
#include "surface/choice_flow.h"
#include "surface/document_flow.h"
#include "surface/login_flow.h"
#include "surface/print_flow.h"
#include "surface/save_flow.h"
#include "surface/scan_flow.h"
#include "surface/vantry.h"
#include "surface/views/loading.h"
#include "surface/views/pages.h"

namespace vantry {

namespace {

DiscoveryFinished discover(printing::PrintingService& service);

// Turns each AppMessage alternative into a change of root_, with one call operator per
// alternative. Most pass the message on to a flow namespace that holds its rules; printer and job
// commands go through operate. Handler holds only a reference to the root, so handle builds a new
// one for each message.
class Handler {
 public:
  explicit Handler(Vantry& root) : root_(root) {}

  void operator()(Refresh) {
    // The old notice is dropped first, so a refresh never shows an earlier outcome again.
    root_.notice.reset();
    // Once there is something to show, a refresh updates the page in place.
    if (root_.snapshot) {
      root_.show_again(false);
    } else {
      // Until the first snapshot there is no page to update, so the loading view stands in for it.
      root_.show(build_loading_view(root_), PageKind::loading);
    }
    root_.start_refresh();
  }
  void operator()(ShowDashboard) {
    // A running scan goes on: its pages arrive in the document it was
    // started for, and a notice says so.
    root_.current_page.reset();
    // Clearing current_page leaves the review, and the new-document question is dropped so it does
    // not come back on return.
    root_.asking_new_document = false;
    root_.show_dashboard();
  }
  void operator()(ShowAllPrinters) {
    root_.all_printers = true;
    root_.show_dashboard();
  }
  void operator()(ShowQueue) { root_.show_queue(); }
  void operator()(ShowHistory) {
    root_.show_history();
    // Refreshes read only the newest few finished documents unless the
    // history is open: it shows what is known at once and fills in.
    if (root_.shown == PageKind::history && root_.snapshot->finished_asked < kHistoryListed) {
      root_.start_refresh(false);
    }
  }
  void operator()(ShowDiagnostics) { root_.show_diagnostics(); }
  void operator()(FindPrinters) {
    // The earlier result is dropped so the page never shows a previous search's printers while a
    // new one runs.
    root_.discovery.reset();
    root_.show_find_printers();
    // Without a runner or a printing service the page is shown with no search started.
    if (!ready()) return;
    // The last argument is the message reported when no thread runs the search.
    start_reporting(
        root_.services.runner, root_.sender, Lane::kPrintSystem, "orva-printer-discovery",
        [service = root_.services.printing] { return discover(*service); },
        DiscoveryFinished{std::string("no thread for the search")});
  }
  // A search that ends while the user is elsewhere waits for them.
  void operator()(DiscoveryFinished message) {
    root_.discovery = std::move(message.result);
    // The result is always stored; the page is rebuilt only if it is the one shown.
    if (root_.shown == PageKind::find_printers) root_.show_find_printers();
  }
  void operator()(AddPrinter message) {
    // The display name goes into the notice and the purpose; add_driverless gets the raw name.
    const std::string name = printer_display_name(message.printer.name);
    operate(
        "orva-add-printer", notices::add_printer(name),
        [uri = message.printer.uri, name = message.printer.name](
            printing::PrintingService& service) { return service.add_driverless(uri, name); },
        message, "add " + name);
  }
  void operator()(ShowPrinter message) { root_.show_printer(message.name); }
  void operator()(MakePreferred message) {
    operate(
        "orva-default-printer", notices::make_preferred(printer_display_name(message.name)),
        [name = message.name](printing::PrintingService& service) {
          return service.set_default(name);
        },
        message, "change the preferred printer");
  }
  void operator()(SetPrinterEnabled message) {
    // For example enabled true gives "resume " followed by the display name.
    const std::string purpose =
        (message.enabled ? "resume " : "pause ") + printer_display_name(message.name);
    operate(
        "orva-toggle-printer", notices::set_enabled(message.enabled),
        [name = message.name, enabled = message.enabled](printing::PrintingService& service) {
          return service.set_enabled(name, enabled);
        },
        message, purpose);
  }
  void operator()(PrintTestPage message) {
    const std::string name = printer_display_name(message.name);
    operate(
        "orva-print-test-page", notices::test_page(name),
        [queue = message.name](printing::PrintingService& service) {
          return service.print_test_page(queue);
        },
        message, "print a test page on " + name);
  }
  // The question is asked where the user pressed: on the dashboard's
  // current document or in the queue; from anywhere else, in the queue.
  void operator()(AskCancelJob message) {
    // The page is switched first, so the question is shown where it will be seen; the redraw waits
    // for a snapshot, since there is nothing to draw without one.
    if (root_.shown != PageKind::dashboard && root_.shown != PageKind::queue) {
      root_.show_queue();
    }
    root_.pending_cancel = std::move(message.id);
    if (root_.snapshot) root_.show_again();
  }
  void operator()(KeepJob message) {
    // A KeepJob for another job than the one asked about is ignored, so that question stays open.
    if (root_.pending_cancel != message.id) return;
    root_.pending_cancel.reset();
    root_.show_again();
  }
  void operator()(CancelJob message) {
    // The question closes whether the cancel came from it or straight from a press; the page is
    // redrawn only if a question was open.
    const bool asked = root_.pending_cancel.has_value();
    root_.pending_cancel.reset();
    if (asked) root_.show_again();
    operate(
        "orva-cancel-print-job", notices::cancel_document(),
        [id = message.id](printing::PrintingService& service) { return service.cancel_job(id); },
        message, "cancel this document");
  }
  void operator()(RetryJob message) {
    operate(
        "orva-retry-print-job", notices::retry_document(),
        [id = message.id](printing::PrintingService& service) { return service.retry_job(id); },
        message, "print this document again");
  }
  void operator()(HoldJob message) {
    operate(
        "orva-hold-print-job", notices::hold_document(),
        [id = message.id](printing::PrintingService& service) { return service.hold_job(id); },
        message, "hold this document");
  }
  void operator()(ReleaseJob message) {
    operate(
        "orva-release-print-job", notices::release_document(),
        [id = message.id](printing::PrintingService& service) { return service.release_job(id); },
        message, "release this document");
  }
  void operator()(LoginNeeded message) { login_flow::asked(root_, std::move(message)); }
  void operator()(SubmitLogin) { login_flow::submit(root_); }
  void operator()(CancelLogin) { login_flow::cancel(root_); }
  // The notice shows on the page the user is on; the refresh that follows
  // brings that page up to date without leaving it.
  void operator()(OperationFinished message) {
    // The login flow sees the outcome before the notice is built from it.
    login_flow::operation_finished(root_, message);
    root_.notice = Notice{std::move(message.title), std::move(message.detail), message.success,
                          std::move(message.action)};
    root_.show_again();
    // While a scanned page is in review no refresh starts, so the review is not rebuilt.
    if (!root_.current_page) root_.start_refresh();
  }
  void operator()(ChooseDocument) { print_flow::choose_document(root_); }
  void operator()(ChoosePrinter message) {
    print_flow::choose_printer(root_, std::move(message.name));
  }
  void operator()(PrinterOptionsArrived message) {
    print_flow::options_arrived(root_, std::move(message));
  }
  void operator()(PrintChoiceChanged) { print_flow::choice_changed(root_); }
  void operator()(SubmitPrint) { print_flow::submit(root_); }
  void operator()(CancelPrint) { print_flow::cancel(root_); }
  void operator()(SavePage) { save_flow::save_page(root_); }
  void operator()(SaveDocument) { save_flow::save_document(root_); }

  // Scan, review, choice and document messages only pass on; scan_flow, choice_flow and
  // document_flow keep their own state on the root.
  void operator()(OpenScan) { scan_flow::open(root_); }
  void operator()(ChooseScanner message) {
    scan_flow::choose_scanner(root_, std::move(message.id));
  }
  void operator()(StartScan) { scan_flow::start(root_); }
  void operator()(ScanFinished message) { scan_flow::finished(root_, std::move(message)); }
  void operator()(ScanAnother) { scan_flow::scan_another(root_); }
  void operator()(PreviousPage) { scan_flow::previous(root_); }
  void operator()(NextPage) { scan_flow::next(root_); }
  void operator()(MovePageEarlier) { scan_flow::move_earlier(root_); }
  void operator()(MovePageLater) { scan_flow::move_later(root_); }
  void operator()(DeletePage) { scan_flow::delete_page(root_); }
  void operator()(RotatePage) { scan_flow::rotate(root_); }
  void operator()(ApplyCrop) { scan_flow::apply_crop(root_); }
  void operator()(CopyText) { scan_flow::copy_text(root_); }
  void operator()(RecognizePage) { scan_flow::recognize(root_); }
  void operator()(RecognitionFinished message) {
    scan_flow::recognition_finished(root_, std::move(message));
  }
  void operator()(ScanProgress message) { scan_flow::progress(root_, message); }
  void operator()(ScanEnded message) { scan_flow::ended(root_, message); }
  void operator()(CancelScan) { scan_flow::cancel(root_); }
  void operator()(ShowPage message) { scan_flow::show_page(root_, message.index); }
  void operator()(UndoDelete) { scan_flow::undo_delete(root_); }
  void operator()(PageEdited message) { scan_flow::edited(root_, std::move(message)); }
  void operator()(RemoveBlankPages) { scan_flow::remove_blank_pages(root_); }
  void operator()(ReverseBackSides) { scan_flow::reverse_back_sides(root_); }
  void operator()(MovePage message) { scan_flow::move_page(root_, message.from, message.to); }
  void operator()(ScannerDescribed message) { choice_flow::described(root_, std::move(message)); }
  void operator()(LanguagesListed message) {
    choice_flow::languages_listed(root_, std::move(message));
  }
  void operator()(AddLanguage message) { choice_flow::add_language(root_, message.code); }
  void operator()(RemoveLanguage message) { choice_flow::remove_language(root_, message.code); }

  void operator()(ReviewPages) { document_flow::review(root_); }
  void operator()(StartNewDocument message) { document_flow::start_new(root_, message.confirmed); }
  void operator()(RecoverPages) { document_flow::recover(root_); }
  void operator()(DiscardRecoveredPages) { document_flow::discard_recovered(root_); }
  void operator()(PagesRecovered message) { document_flow::recovered(root_, std::move(message)); }
  void operator()(QuitRequested) { document_flow::quit_requested(root_); }
  void operator()(QuitDiscarding) { document_flow::quit_discarding(root_); }
  void operator()(StayOpen) { document_flow::stay(root_); }
  // saved calls handle again with the save's outcome, so a saved document also goes through the
  // outcome's own overload.
  void operator()(DocumentSaved message) { document_flow::saved(root_, std::move(message)); }

 private:
  // Every operation needs both; without either, operate drops the request without a notice.
  bool ready() const { return root_.services.runner && root_.services.printing; }

  // Starts a printer or document operation. The print system may refuse
  // it until someone signs in; `repeat` is then run again with the account
  // the user gives, for `purpose` ("pause Office Laser").
  template <typename Call>
  void operate(const std::string& thread_name, notices::Outcomes outcomes, Call call,
               AppMessage repeat, std::string purpose) {
    if (!ready()) return;
    // The repeat message is shared so the same request can be sent again after sign-in; the last
    // field is true only when the request did not come from automation.
    Authorization authorization{
        std::make_shared<const RepeatedOperation>(RepeatedOperation{std::move(repeat)}),
        std::move(purpose), login_flow::take_login(root_), !root_.automating};
    // The call runs on the runner with the printing service; the outcomes give the notices for
    // success and failure.
    start_authorized_operation(*root_.services.runner, root_.sender, thread_name,
                               root_.services.printing, std::move(call), std::move(outcomes),
                               std::move(authorization));
  }

  Vantry& root_;
};

// Searches for driverless printers; a search that throws reports an error
// like one that failed.
DiscoveryFinished discover(printing::PrintingService& service) {
  // The service returns either the printers found or an error whose text becomes the message; an
  // exception is caught here so it never leaves the search thread, and reports like a failed
  // search.
  try {
    auto found = service.discover_driverless();
    if (found) return DiscoveryFinished{std::move(*found)};
    return DiscoveryFinished{std::move(found.error().text)};
  } catch (const std::exception&) {
    return DiscoveryFinished{std::string("the search failed")};
  }
}

}  // namespace

// The message is moved into std::visit, which calls the overload for its alternative; an
// alternative without an overload fails to compile.
void handle(Vantry& root, AppMessage message) { std::visit(Handler(root), std::move(message)); }

}  // namespace vantry
