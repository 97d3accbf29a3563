/*
 * Turns an automation invocation back into the AppMessage it stands for. read_operation first
 * checks the execution kind and operation type, then parses the payload as one JSON string. It
 * splits that string at its first NUL into an operation name and an encoded argument, and decodes
 * the argument with the toolkit's automation id decoder. It then looks the name up in kOperations,
 * whose names must match the payloads that resources.cpp writes. A wrong execution kind or a
 * missing argument is refused before the message is built.
 */
#include <nlohmann/json.hpp>

#include "automation/resources.h"
#include "toolkit/automation_id.h"

namespace vantry::automation {

using toolkit::OperationOutcome;

namespace {

// One operation a client may invoke: its name, its execution kind, and the
// message it becomes. Those that take an argument (a queue, a scanner, a
// document) are refused without one.
struct Operation {
  // Compared exactly with the text before the first NUL of the decoded payload.
  std::string_view name;
  // Must equal the execution kind the invocation arrived with, so an entry declared kOpens is
  // refused when invoked as a change.
  int kind;
  bool takes_argument;
  // Capture-free lambdas convert to this pointer; entries without an argument receive an empty
  // string.
  AppMessage (*message)(std::string argument);
};

using toolkit::execution::kChanges;
using toolkit::execution::kNone;
using toolkit::execution::kOpens;

// Each name appears once, so the linear lookup below finds at most one entry.
constexpr Operation kOperations[] = {
    {"refresh", kChanges, false, [](std::string) -> AppMessage { return Refresh{}; }},
    {"discover", kChanges, false, [](std::string) -> AppMessage { return FindPrinters{}; }},
    {"default", kChanges, true,
     [](std::string queue) -> AppMessage { return MakePreferred{std::move(queue)}; }},
    {"pause", kChanges, true,
     [](std::string queue) -> AppMessage {
       return SetPrinterEnabled{std::move(queue), false};
     }},
    {"resume", kChanges, true,
     [](std::string queue) -> AppMessage {
       return SetPrinterEnabled{std::move(queue), true};
     }},
    {"cancel", kChanges, true,
     [](std::string job) -> AppMessage { return CancelJob{std::move(job)}; }},
    {"retry", kChanges, true,
     [](std::string job) -> AppMessage { return RetryJob{std::move(job)}; }},
    {"dashboard", kOpens, false, [](std::string) -> AppMessage { return ShowDashboard{}; }},
    {"queue", kOpens, false, [](std::string) -> AppMessage { return ShowQueue{}; }},
    {"history", kOpens, false, [](std::string) -> AppMessage { return ShowHistory{}; }},
    {"diagnostics", kOpens, false, [](std::string) -> AppMessage { return ShowDiagnostics{}; }},
    {"print", kOpens, false, [](std::string) -> AppMessage { return ChooseDocument{}; }},
    {"scan", kOpens, false, [](std::string) -> AppMessage { return OpenScan{}; }},
    {"device", kOpens, true,
     [](std::string queue) -> AppMessage { return ShowPrinter{std::move(queue)}; }},
    {"scan-device", kOpens, true,
     [](std::string scanner) -> AppMessage { return ChooseScanner{std::move(scanner)}; }},
    {"test-page", kChanges, true,
     [](std::string queue) -> AppMessage { return PrintTestPage{std::move(queue)}; }},
    {"hold", kChanges, true, [](std::string job) -> AppMessage { return HoldJob{std::move(job)}; }},
    {"release", kChanges, true,
     [](std::string job) -> AppMessage { return ReleaseJob{std::move(job)}; }},
};

}  // namespace

std::variant<AppMessage, OperationOutcome> read_operation(int execution_kind,
                                                          std::string_view operation_type,
                                                          std::string_view payload) {
  // Returns not_handled rather than failed for invocations that were never Vantry operations.
  if (execution_kind == kNone || operation_type != kOperationType)
    return OperationOutcome::not_handled();
  std::string text;
  try {
    // parse throws on malformed JSON and get<std::string> throws when the value is not a string;
    // both derive from json::exception and become a failure here.
    const auto parsed = nlohmann::json::parse(payload);
    text = parsed.get<std::string>();
  } catch (const nlohmann::json::exception& error) {
    return OperationOutcome::failed(std::string("invalid Vantry operation: ") + error.what());
  }
  const auto separator = text.find('\0');
  const std::string name = text.substr(0, separator);
  const auto argument = toolkit::decode_automation_id(
      separator == std::string::npos ? std::string_view()
                                     : std::string_view(text).substr(separator + 1));
  // The decoder returns no value when the encoded argument is malformed.
  if (!argument) return OperationOutcome::failed("invalid Vantry operation: malformed argument");

  const Operation* known = nullptr;
  for (const auto& operation : kOperations) {
    // The loop does not break; with unique names this gives the same result as stopping at the
    // first match.
    if (operation.name == name) known = &operation;
  }
  if (!known) return OperationOutcome::failed("unknown Vantry operation");
  if (known->kind != execution_kind)
    return OperationOutcome::failed("Vantry operation has the wrong execution kind");
  // An argument-taking operation with an empty argument is reported as a resource that has gone.
  if (known->takes_argument && argument->empty())
    return OperationOutcome::failed("Vantry resource is no longer available");
  // An argument sent to an operation that takes none is dropped, and the message receives an empty
  // string.
  return known->message(known->takes_argument ? std::move(*argument) : std::string());
}

}  // namespace vantry::automation
