// The central action handler: every change a press, an automation request or
// a finished background job causes goes through `handle`.

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <variant>

#include "model/derived.h"
#include "operations/operation.h"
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
    root_.current_page.reset();
    root_.scanning = false;
    root_.show_dashboard();
  }
  void operator()(ShowQueue) {
    if (root_.snapshot) root_.show(build_queue_page(root_, *root_.snapshot, root_.pending_cancel, root_.notice));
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
            [uri = message.printer.uri, name = message.printer.name](printing::PrintingService& service) {
              return service.add_driverless(uri, name);
            });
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
            [name = message.name](printing::PrintingService& service) { return service.set_default(name); });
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
    operate("orva-cancel-print-job", notices::cancel_document(),
            [id = message.id](printing::PrintingService& service) { return service.cancel_job(id); });
  }
  void operator()(RetryJob message) {
    operate("orva-retry-print-job", notices::retry_document(),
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
  void operator()(SubmitPrint) { submit_print(); }
  void operator()(CancelPrint) {
    root_.document_path.reset();
    root_.chosen_printer.reset();
    root_.print_preview = PreviewUnavailable{};
    root_.preview_task.reset();
    root_.copies->set(1.0);
    root_.two_sided->set(false);
    root_.show_dashboard();
  }
  void operator()(ChoosePrinter message) {
    root_.chosen_printer = std::move(message.name);
    root_.show_print_dialog();
  }
  // The print dialog's picker and the scan pages arrive with their own work;
  // until then their messages change nothing, each on purpose.
  void operator()(ChooseDocument) {}
  void operator()(OpenScan) {}
  void operator()(ChooseScanner) {}
  void operator()(StartScan) {}
  void operator()(ScanFinished) {}
  void operator()(SavePage) {}
  void operator()(SaveDocument) {}
  void operator()(CopyText) {}
  void operator()(ScanAnother) {}
  void operator()(PreviousPage) {}
  void operator()(NextPage) {}
  void operator()(MovePageEarlier) {}
  void operator()(MovePageLater) {}
  void operator()(DeletePage) {}
  void operator()(RotatePage) {}
  void operator()(ApplyCrop) {}
  void operator()(RecognizePage) {}
  void operator()(RecognitionFinished) {}

 private:
  bool ready() const { return root_.services.runner && root_.services.printing; }

  template <typename Call>
  void operate(const std::string& thread_name, notices::Outcomes outcomes, Call call) {
    if (!ready()) return;
    start_operation(*root_.services.runner, root_.sender, thread_name,
                    [service = root_.services.printing, call = std::move(call)] { return call(*service); },
                    std::move(outcomes));
  }

  void submit_print();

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

// Returns the number of copies the field asks for: 1 to 99, halves to even,
// 1 when the field holds no number.
std::uint16_t copies_from(double value) {
  if (std::isnan(value)) return 1;
  const double limited = std::clamp(value, 1.0, 99.0);
  return static_cast<std::uint16_t>(std::nearbyint(limited));
}

std::string document_name(const std::filesystem::path& path) {
  const auto name = path.filename().string();
  if (name.empty() || !is_valid_utf8(name)) return "Document";
  return name;
}

void Handler::submit_print() {
  auto path = std::exchange(root_.document_path, std::nullopt);
  auto queue = std::exchange(root_.chosen_printer, std::nullopt);
  if (!path || !queue) return;
  root_.print_preview = PreviewUnavailable{};
  root_.preview_task.reset();
  const auto copies = copies_from(root_.copies->get());
  const bool two_sided = root_.two_sided->get();
  operate("orva-print-document", notices::print_document(document_name(*path), printer_display_name(*queue)),
          [queue = *queue, path = *path, copies, two_sided](printing::PrintingService& service) {
            return service.print_document(queue, path, copies, two_sided);
          });
}

}  // namespace

void handle(Vantry& root, AppMessage message) { std::visit(Handler(root), std::move(message)); }

}  // namespace vantry
