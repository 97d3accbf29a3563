// The central action handler: every change a press, an automation request or
// a finished background job causes goes through `handle`.

#include <exception>
#include <utility>
#include <variant>

#include "model/derived.h"
#include "operations/operation.h"
#include "surface/document_flow.h"
#include "surface/print_flow.h"
#include "surface/save_flow.h"
#include "surface/scan_flow.h"
#include "surface/vantry.h"
#include "surface/views/loading.h"
#include "surface/views/pages.h"

namespace vantry {

namespace {

DiscoveryFinished discover(printing::PrintingService& service);

class Handler {
 public:
  explicit Handler(Vantry& root) : root_(root) {}

  void operator()(Refresh) {
    root_.notice.reset();
    root_.show(build_loading_view(root_));
    root_.start_refresh();
  }
  void operator()(ShowDashboard) {
    // A running scan goes on: its pages arrive in the document it was
    // started for, and a notice says so.
    root_.current_page.reset();
    root_.asking_new_document = false;
    root_.show_dashboard();
  }
  void operator()(ShowQueue) {
    if (root_.snapshot)
      root_.show(build_queue_page(root_, *root_.snapshot, root_.pending_cancel, root_.notice));
  }
  void operator()(ShowHistory) {
    if (root_.snapshot) root_.show(build_history_page(root_, *root_.snapshot));
  }
  void operator()(ShowDiagnostics) {
    if (root_.snapshot) root_.show(build_diagnostics_page(root_, *root_.snapshot));
  }
  void operator()(FindPrinters) {
    root_.show(build_find_printers_page(root_, std::nullopt));
    if (!ready()) return;
    const bool started = root_.services.runner->start(
        "orva-printer-discovery", [sender = root_.sender, service = root_.services.printing] {
          sender.send(discover(*service));
        });
    if (!started) root_.sender.send(DiscoveryFinished{std::string("no thread for the search")});
  }
  void operator()(DiscoveryFinished message) {
    root_.show(build_find_printers_page(root_, DiscoveryView(std::move(message.result))));
  }
  void operator()(AddPrinter message) {
    operate("orva-add-printer", notices::add_printer(printer_display_name(message.printer.name)),
            [uri = message.printer.uri, name = message.printer.name](
                printing::PrintingService& service) { return service.add_driverless(uri, name); });
  }
  void operator()(ShowPrinter message) {
    if (!root_.snapshot || !root_.snapshot->printers) return;
    for (const auto& printer : *root_.snapshot->printers) {
      if (printer.name == message.name) {
        root_.show(build_printer_page(root_, printer));
        return;
      }
    }
  }
  void operator()(MakePreferred message) {
    operate("orva-default-printer", notices::make_preferred(printer_display_name(message.name)),
            [name = message.name](printing::PrintingService& service) {
              return service.set_default(name);
            });
  }
  void operator()(SetPrinterEnabled message) {
    operate("orva-toggle-printer", notices::set_enabled(message.enabled),
            [name = message.name, enabled = message.enabled](printing::PrintingService& service) {
              return service.set_enabled(name, enabled);
            });
  }
  void operator()(AskCancelJob message) {
    root_.pending_cancel = std::move(message.id);
    (*this)(ShowQueue{});
  }
  void operator()(CancelJob message) {
    root_.pending_cancel.reset();
    operate(
        "orva-cancel-print-job", notices::cancel_document(),
        [id = message.id](printing::PrintingService& service) { return service.cancel_job(id); });
  }
  void operator()(RetryJob message) {
    operate(
        "orva-retry-print-job", notices::retry_document(),
        [id = message.id](printing::PrintingService& service) { return service.retry_job(id); });
  }
  void operator()(OperationFinished message) {
    root_.notice = Notice{std::move(message.title), std::move(message.detail), message.success};
    if (root_.current_page) {
      root_.show_scan_page();
    } else {
      root_.start_refresh();
    }
  }
  void operator()(ChooseDocument) { print_flow::choose_document(root_); }
  void operator()(ChoosePrinter message) {
    print_flow::choose_printer(root_, std::move(message.name));
  }
  void operator()(SubmitPrint) { print_flow::submit(root_); }
  void operator()(CancelPrint) { print_flow::cancel(root_); }
  void operator()(SavePage) { save_flow::save_page(root_); }
  void operator()(SaveDocument) { save_flow::save_document(root_); }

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

  void operator()(ReviewPages) { document_flow::review(root_); }
  void operator()(StartNewDocument message) { document_flow::start_new(root_, message.confirmed); }
  void operator()(RecoverPages) { document_flow::recover(root_); }
  void operator()(DiscardRecoveredPages) { document_flow::discard_recovered(root_); }
  void operator()(PagesRecovered message) { document_flow::recovered(root_, std::move(message)); }
  void operator()(QuitRequested) { document_flow::quit_requested(root_); }
  void operator()(QuitDiscarding) { document_flow::quit_discarding(root_); }
  void operator()(StayOpen) { document_flow::stay(root_); }
  void operator()(DocumentSaved message) { document_flow::saved(root_, std::move(message)); }

 private:
  bool ready() const { return root_.services.runner && root_.services.printing; }

  template <typename Call>
  void operate(const std::string& thread_name, notices::Outcomes outcomes, Call call) {
    if (!ready()) return;
    start_operation(
        *root_.services.runner, root_.sender, thread_name,
        [service = root_.services.printing, call = std::move(call)] { return call(*service); },
        std::move(outcomes));
  }

  Vantry& root_;
};

// Searches for driverless printers; a search that throws reports an error
// like one that failed.
DiscoveryFinished discover(printing::PrintingService& service) {
  try {
    auto found = service.discover_driverless();
    if (found) return DiscoveryFinished{std::move(*found)};
    return DiscoveryFinished{std::move(found.error().text)};
  } catch (const std::exception&) {
    return DiscoveryFinished{std::string("the search failed")};
  }
}

}  // namespace

void handle(Vantry& root, AppMessage message) { std::visit(Handler(root), std::move(message)); }

}  // namespace vantry
