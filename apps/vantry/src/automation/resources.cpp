#include "automation/resources.h"

#include "model/derived.h"
#include "model/job_rules.h"
#include "toolkit/automation_id.h"

namespace vantry::automation {

using toolkit::Action;
using toolkit::Resource;
using toolkit::execution::kChanges;
using toolkit::execution::kOpens;

namespace {

// Appends text to a JSON string body. Bytes are copied as they are, so the
// identifiers' UTF-8 stays readable; only what JSON requires is escaped.
void append_json_escaped(std::string& out, std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The quote and the backslash are the only printable characters JSON requires escaped.
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20) {
      out += "\\u00";
      out.push_back(kDigits[byte >> 4]);
      out.push_back(kDigits[byte & 0x0f]);
    } else {
      out.push_back(c);
    }
  }
}

// The payload: the operation name, then U+0000 and the argument when there
// is one, written as a JSON string. The argument is in its automation form,
// so a queue name that is not UTF-8 comes back as the same bytes.
std::string payload(std::string_view name,
                    std::optional<std::string_view> argument = std::nullopt) {
  std::string json = "\"";
  // Only a capacity hint: escapes can make the string longer, and push_back grows it as needed.
  json.reserve(name.size() + (argument ? argument->size() + 8 : 0) + 2);
  append_json_escaped(json, name);
  if (argument) {
    // Written as six literal characters, so that JSON parsing in read_operation turns them back
    // into the NUL it splits on.
    json += "\\u0000";
    append_json_escaped(json, toolkit::encode_automation_id(*argument));
  }
  json.push_back('"');
  return json;
}

// Every action carries kOperationType, the only type read_operation accepts.
Action action(std::string name, std::string title, int kind, std::string input) {
  return Action{std::move(name), std::move(title), kind, kOperationType, std::move(input), {}};
}

Resource printer_resource(const printing::PrinterQueue& printer) {
  // The queue name is hex-encoded into the id; a queue "HP" gives "vantry.printer.4850".
  Resource resource{"vantry.printer." + resource_key(printer.name),
                    "vantry.printer",
                    printer_display_name(printer.name),
                    {},
                    {}};
  // "device" is a kOpens entry in the operation table, matching the kind given here.
  resource.actions.push_back(
      action("open", "Open printer", kOpens, payload("device", printer.name)));
  // Offered only when this queue is not already the default.
  if (!printer.is_default) {
    resource.actions.push_back(action("set-default", "Set as default printer", kChanges,
                                      payload("default", printer.name)));
  }
  // A paused printer keeps accepting documents (they wait), so the state
  // counts too; otherwise a printer paused here could never be resumed here.
  if (offers_resume(printer)) {
    // Both branches use the action name "toggle-enabled"; only the title and payload follow the
    // printer's state.
    resource.actions.push_back(
        action("toggle-enabled", "Resume printer", kChanges, payload("resume", printer.name)));
  } else {
    resource.actions.push_back(
        action("toggle-enabled", "Pause printer", kChanges, payload("pause", printer.name)));
  }
  resource.actions.push_back(
      action("test-page", "Print a test page", kChanges, payload("test-page", printer.name)));
  return resource;
}

Resource document_resource(const printing::PrintJob& job) {
  // Documents are keyed by the hex form of the job id and titled by document_title.
  Resource resource{
      "vantry.job." + resource_key(job.id), "vantry.job", document_title(job), {}, {}};
  // Opens the queue view as a whole, so the payload carries no argument.
  resource.actions.push_back(action("open-queue", "Open queue", kOpens, payload("queue")));
  // Each job action below is added only when its rule allows it in the job's current state.
  if (can_cancel(job.state)) {
    resource.actions.push_back(
        action("cancel", "Cancel document", kChanges, payload("cancel", job.id)));
  }
  if (can_send_again(job.state)) {
    resource.actions.push_back(action("retry", "Print again", kChanges, payload("retry", job.id)));
  }
  if (can_hold(job)) {
    resource.actions.push_back(action("hold", "Hold document", kChanges, payload("hold", job.id)));
  }
  if (can_release(job)) {
    resource.actions.push_back(
        action("release", "Release document", kChanges, payload("release", job.id)));
  }
  return resource;
}

Resource scanner_resource(const printing::ScannerDevice& scanner) {
  // A scanner offers only one action, which opens scanning with that scanner chosen.
  return Resource{"vantry.scanner." + resource_key(scanner.id),
                  "vantry.scanner",
                  scanner.name,
                  {action("scan", "Scan a document", kOpens, payload("scan-device", scanner.id))},
                  {}};
}

}  // namespace

std::vector<Resource> resource_tree(const std::optional<ServiceSnapshot>& snapshot) {
  Resource app{"vantry", "vantry.dashboard", "Vantry", {}, {}};
  // These actions are present even before any snapshot exists; each payload name is an
  // argument-free entry of the operation table with the same kind.
  app.actions = {
      action("refresh", "Refresh printers and documents", kChanges, payload("refresh")),
      action("open-dashboard", "Open dashboard", kOpens, payload("dashboard")),
      action("open-queue", "Open print queue", kOpens, payload("queue")),
      action("open-history", "Open print history", kOpens, payload("history")),
      action("run-diagnostics", "Run printer diagnostics", kOpens, payload("diagnostics")),
      action("find-printers", "Find network printers", kChanges, payload("discover")),
      action("print-document", "Print a document", kOpens, payload("print")),
      action("scan-document", "Scan a document", kOpens, payload("scan")),
  };
  // Without a snapshot only the application resource is returned. Each list may be missing on its
  // own and is then skipped.
  if (snapshot) {
    if (snapshot->printers) {
      for (const auto& printer : *snapshot->printers)
        app.children.push_back(printer_resource(printer));
    }
    if (snapshot->documents) {
      for (const auto& job : *snapshot->documents) app.children.push_back(document_resource(job));
    }
    if (snapshot->scanners) {
      for (const auto& scanner : *snapshot->scanners)
        app.children.push_back(scanner_resource(scanner));
    }
  }
  // One root holding all children: printers first, then documents, then scanners.
  return {app};
}

}  // namespace vantry::automation
