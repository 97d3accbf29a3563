/*
 * FakeRoot stands in for an application root in the host tests: it holds one content tree and
 * replaces it whole through build_page whenever it takes a message from its own channel or handles
 * a refresh operation. update first turns a finished picker into a message on that same channel,
 * then takes at most one queued message per call; with none it forwards the update to the current
 * content. Resource operations rebuild at once, without going through the channel. name_page, when
 * set, gives the page id that goes with each rebuild.
 */
#include "fake_root.h"

#include "toolkit/automation_id.h"

namespace toolkit_qt::testing {

FakeRoot::FakeRoot(toolkit::WidgetBox first, PageBuilder builder)
    : content(std::move(first)), build_page(std::move(builder)) {}

namespace {

// Turns a picker result into the message text that update sends, so a test can see the outcome as
// plain text.
std::string describe(const toolkit::portal::PickResult& result) {
  if (const auto* chosen = std::get_if<toolkit::portal::Chosen>(&result))
    // Written as automation ids are, so a name that is not UTF-8 shows
    // which bytes arrived.
    return "picked " + toolkit::encode_automation_id(chosen->path.native());
  if (std::holds_alternative<toolkit::portal::Cancelled>(result)) return "pick cancelled";
  return "pick failed";
}

}  // namespace

void FakeRoot::open_picker() {
  // A second call while a request is pending keeps the first one, so only one answer can come
  // back.
  if (picker) return;
  picker =
      toolkit::portal::PickRequest::open("Choose a document to print", "Choose").all_files().send();
}

bool FakeRoot::update(toolkit::UpdateContext& context, toolkit::UpdateReason reason) {
  ++updates;
  if (picker) {
    if (auto result = picker->try_recv()) {
      messages.sender.send(describe(*result));
      // Resetting clears picker, which makes needs_idle_sync false unless waiting is set.
      picker.reset();
    } else if (picker->is_closed()) {
      messages.sender.send("pick failed");
      picker.reset();
    }
  }
  // Only one message is taken per update, and true reports a change; later messages wait for later
  // updates, which gives one render per message.
  if (auto message = messages.receiver.try_recv()) {
    last_message = *message;
    waiting = false;
    content = build_page(*message);
    // Without name_page the page id keeps whatever value it had.
    if (name_page) page = name_page(*message);
    return true;
  }
  return content->update(context, reason);
}

std::vector<toolkit::Resource> FakeRoot::resources() const {
  // Payloads are JSON strings, so the quote characters are part of the text compared below.
  toolkit::Action refresh{"refresh", "Refresh the demo", 1, "demo.operation", "\"refresh\"", {}};
  toolkit::Action fail{"fail", "Fail on purpose", 1, "demo.operation", "\"fail\"", {}};
  return {toolkit::Resource{"demo", "demo.app", "Demo", {refresh, fail}, {}}};
}

toolkit::OperationOutcome FakeRoot::handle_resource_operation(int execution_kind,
                                                              std::string_view operation_type,
                                                              std::string_view payload) {
  // Anything not of kind 0 with this operation type is passed on as not handled.
  if (execution_kind == 0 || operation_type != "demo.operation")
    return toolkit::OperationOutcome::not_handled();
  if (payload == "\"fail\"") return toolkit::OperationOutcome::failed("demo operation failed");
  if (payload != "\"refresh\"") return toolkit::OperationOutcome::failed("unknown demo operation");
  last_message = "operation refresh";
  // Unlike a message, this leaves waiting unchanged.
  content = build_page(last_message);
  if (name_page) page = name_page(last_message);
  return toolkit::OperationOutcome::handled();
}

}  // namespace toolkit_qt::testing
