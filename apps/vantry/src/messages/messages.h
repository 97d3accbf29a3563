#pragma once

#include <string>
#include <variant>
#include <vector>

#include "messages/scanned_page.h"
#include "printing/records.h"

namespace vantry {

struct Refresh {};
struct ShowDashboard {};
struct ShowQueue {};
struct ShowHistory {};
struct ShowDiagnostics {};
struct FindPrinters {};
struct DiscoveryFinished {
  std::variant<std::vector<printing::DiscoveredPrinter>, std::string> result;
};
struct AddPrinter {
  printing::DiscoveredPrinter printer;
};
struct ShowPrinter {
  std::string name;
};
struct MakePreferred {
  std::string name;
};
struct SetPrinterEnabled {
  std::string name;
  bool enabled = false;
};
struct AskCancelJob {
  std::string id;
};
struct CancelJob {
  std::string id;
};
struct RetryJob {
  std::string id;
};
struct OperationFinished {
  std::string title;
  std::string detail;
  bool success = false;
};
struct ChooseDocument {};
struct ChoosePrinter {
  std::string name;
};
struct SubmitPrint {};
struct CancelPrint {};
struct OpenScan {};
struct ChooseScanner {
  std::string id;
};
struct StartScan {};
struct ScanFinished {
  std::variant<ScannedPage, std::string> result;
};
struct SavePage {};
struct SaveDocument {};
struct CopyText {};
struct ScanAnother {};
struct PreviousPage {};
struct NextPage {};
struct MovePageEarlier {};
struct MovePageLater {};
struct DeletePage {};
struct RotatePage {};
struct ApplyCrop {};
struct RecognizePage {};
struct RecognitionFinished {
  PageRecognition recognition;
};
// Withdraws the question asked before cancelling the document.
struct KeepJob {
  std::string id;
};

// Everything buttons, background threads and automation ask of the root.
using AppMessage =
    std::variant<Refresh, ShowDashboard, ShowQueue, ShowHistory, ShowDiagnostics, FindPrinters,
                 DiscoveryFinished, AddPrinter, ShowPrinter, MakePreferred, SetPrinterEnabled,
                 AskCancelJob, CancelJob, RetryJob, OperationFinished, ChooseDocument,
                 ChoosePrinter, SubmitPrint, CancelPrint, OpenScan, ChooseScanner, StartScan,
                 ScanFinished, SavePage, SaveDocument, CopyText, ScanAnother, PreviousPage,
                 NextPage, MovePageEarlier, MovePageLater, DeletePage, RotatePage, ApplyCrop,
                 RecognizePage, RecognitionFinished, KeepJob>;

static_assert(std::variant_size_v<AppMessage> == 37);

}  // namespace vantry
