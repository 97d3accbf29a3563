#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "messages/print_choices.h"
#include "messages/scanned_page.h"
#include "printing/records.h"

namespace vantry {

struct NoticeAction;
struct RepeatedOperation;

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
  // The one step the notice offers, if any.
  std::shared_ptr<const NoticeAction> action = nullptr;
  // The operation ran with a login the user gave.
  bool after_login = false;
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
// Holds a waiting document back, or lets a held one print.
struct HoldJob {
  std::string id;
};
struct ReleaseJob {
  std::string id;
};
// Sends the print system's own test page to the printer.
struct PrintTestPage {
  std::string name;
};
// The print system refused an operation until someone signs in: ask for an
// account, then repeat `operation` with it. `refused_user` is the account
// it refused, when one was given; `failure` is the operation's own failure
// notice, for when the user gives up.
struct LoginNeeded {
  std::shared_ptr<const RepeatedOperation> operation;
  std::string purpose;
  std::optional<std::string> refused_user;
  OperationFinished failure;
};
// The answers to the login question.
struct SubmitLogin {};
struct CancelLogin {};
// Withdraws the question asked before cancelling the document.
struct KeepJob {
  std::string id;
};

// Back to the review of the pages kept, from the setup view.
struct ReviewPages {};
// Empties the document; asks first while pages are unsaved, unless
// `confirmed`.
struct StartNewDocument {
  bool confirmed = false;
};
// The pages an earlier run left unsaved: read them back, or let them go.
struct RecoverPages {};
struct DiscardRecoveredPages {};
struct PagesRecovered {
  std::vector<ScannedPage> pages;
  std::size_t unreadable = 0;
};
// The window is asked to close while pages are unsaved, and the answers.
struct QuitRequested {};
struct QuitDiscarding {};
struct StayOpen {};
// A document was written: which page versions went into it, and the notice.
struct DocumentSaved {
  std::vector<SavedVersion> pages;
  OperationFinished outcome;
};
struct CancelScan {};
// How far the scan of one sheet has come; `expected` is 0 when the scanner
// does not say.
struct ScanProgress {
  std::size_t sheet = 0;
  std::uint64_t read = 0;
  std::uint64_t expected = 0;
};
// A scan run is over: every page it read has arrived before this.
struct ScanEnded {
  printing::ScanStop stop = printing::ScanStop::done;
  std::size_t sheet = 0;
};
// A rotate or crop made beside the interface thread: the edited page, or
// the failure shown under `failure_title`, for the page `id` as it was when
// the edit began (`from` is its picture's identity).
struct PageEdited {
  std::uint64_t id = 0;
  SharedBytes from;
  std::variant<ScannedPage, std::string> result;
  std::string failure_title;
};
// Selects the page at `index` of the document for review.
struct ShowPage {
  std::size_t index = 0;
};
// Puts the page removed last back where it was.
struct UndoDelete {};
struct RemoveBlankPages {};
struct ReverseBackSides {};
// Lists every printer on the dashboard, not only the first few.
struct ShowAllPrinters {};

// Moves the page at `from` to the place `to`, as a drag in the page strip
// does; the pages between close up.
struct MovePage {
  std::size_t from = 0;
  std::size_t to = 0;
};
// What a scanner offers for a scan, read beside the interface thread;
// none when it could not be asked.
struct ScannerDescribed {
  std::string scanner_id;
  std::optional<printing::ScannerOptions> options;
};
// One language the engine reads, by engine code and by name.
struct LanguageOption {
  std::string code;
  std::string name;
  bool operator==(const LanguageOption&) const = default;
};
// The languages the engine reads; empty when it could not be asked.
struct LanguagesListed {
  std::vector<LanguageOption> languages;
};
// Reads the text of scans in one more language, or in one fewer.
struct AddLanguage {
  std::string code;
};
struct RemoveLanguage {
  std::string code;
};

// Everything buttons, background threads and automation ask of the root.
using AppMessage = std::variant<
    Refresh, ShowDashboard, ShowQueue, ShowHistory, ShowDiagnostics, FindPrinters,
    DiscoveryFinished, AddPrinter, ShowPrinter, MakePreferred, SetPrinterEnabled, AskCancelJob,
    CancelJob, RetryJob, OperationFinished, ChooseDocument, ChoosePrinter, SubmitPrint, CancelPrint,
    OpenScan, ChooseScanner, StartScan, ScanFinished, SavePage, SaveDocument, CopyText, ScanAnother,
    PreviousPage, NextPage, MovePageEarlier, MovePageLater, DeletePage, RotatePage, ApplyCrop,
    RecognizePage, RecognitionFinished, KeepJob, ReviewPages, StartNewDocument, RecoverPages,
    DiscardRecoveredPages, PagesRecovered, QuitRequested, QuitDiscarding, StayOpen, DocumentSaved,
    CancelScan, ScanProgress, ScanEnded, PageEdited, ShowPage, UndoDelete, RemoveBlankPages,
    ReverseBackSides, ShowAllPrinters, HoldJob, ReleaseJob, PrintTestPage, LoginNeeded, SubmitLogin,
    CancelLogin, PrinterOptionsArrived, PrintChoiceChanged, MovePage, ScannerDescribed,
    LanguagesListed, AddLanguage, RemoveLanguage>;

// An operation to run again once the user signed in.
struct RepeatedOperation {
  AppMessage message;
};

}  // namespace vantry
