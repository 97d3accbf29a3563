#include <nlohmann/json.hpp>

#include "automation/resources.h"
#include "toolkit/automation_id.h"

namespace vantry::automation {

using toolkit::OperationOutcome;

namespace {

struct Operation {
  std::string_view name;
  int kind;
};

using toolkit::execution::kChanges;
using toolkit::execution::kNone;
using toolkit::execution::kOpens;

constexpr Operation kOperations[] = {
    {"refresh", kChanges}, {"discover", kChanges}, {"default", kChanges},   {"pause", kChanges},
    {"resume", kChanges},  {"cancel", kChanges},   {"retry", kChanges},     {"dashboard", kOpens},
    {"queue", kOpens},     {"history", kOpens},    {"diagnostics", kOpens}, {"print", kOpens},
    {"scan", kOpens},      {"device", kOpens},     {"scan-device", kOpens}, {"test-page", kChanges},
    {"hold", kChanges},    {"release", kChanges},
};

std::optional<AppMessage> message_without_argument(std::string_view name) {
  if (name == "refresh") return Refresh{};
  if (name == "discover") return FindPrinters{};
  if (name == "dashboard") return ShowDashboard{};
  if (name == "queue") return ShowQueue{};
  if (name == "history") return ShowHistory{};
  if (name == "diagnostics") return ShowDiagnostics{};
  if (name == "print") return ChooseDocument{};
  if (name == "scan") return OpenScan{};
  return std::nullopt;
}

AppMessage message_with_argument(std::string_view name, std::string argument) {
  if (name == "device") return ShowPrinter{std::move(argument)};
  if (name == "scan-device") return ChooseScanner{std::move(argument)};
  if (name == "default") return MakePreferred{std::move(argument)};
  if (name == "pause") return SetPrinterEnabled{std::move(argument), false};
  if (name == "resume") return SetPrinterEnabled{std::move(argument), true};
  if (name == "cancel") return CancelJob{std::move(argument)};
  if (name == "test-page") return PrintTestPage{std::move(argument)};
  if (name == "hold") return HoldJob{std::move(argument)};
  if (name == "release") return ReleaseJob{std::move(argument)};
  return RetryJob{std::move(argument)};
}

}  // namespace

std::variant<AppMessage, OperationOutcome> read_operation(int execution_kind,
                                                          std::string_view operation_type,
                                                          std::string_view payload) {
  if (execution_kind == kNone || operation_type != kOperationType)
    return OperationOutcome::not_handled();
  std::string text;
  try {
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
  if (!argument) return OperationOutcome::failed("invalid Vantry operation: malformed argument");

  const Operation* known = nullptr;
  for (const auto& operation : kOperations) {
    if (operation.name == name) known = &operation;
  }
  if (!known) return OperationOutcome::failed("unknown Vantry operation");
  if (known->kind != execution_kind)
    return OperationOutcome::failed("Vantry operation has the wrong execution kind");
  if (auto message = message_without_argument(name)) return std::move(*message);
  if (argument->empty()) return OperationOutcome::failed("Vantry resource is no longer available");
  return message_with_argument(name, std::move(*argument));
}

}  // namespace vantry::automation
