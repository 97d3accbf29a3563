#include "fake_root.h"

namespace toolkit_qt::testing {

FakeRoot::FakeRoot(toolkit::WidgetBox first, PageBuilder builder)
    : content(std::move(first)), build_page(std::move(builder)) {}

bool FakeRoot::update(toolkit::UpdateContext& context, toolkit::UpdateReason reason) {
  ++updates;
  if (auto message = messages.receiver.try_recv()) {
    last_message = *message;
    waiting = false;
    content = build_page(*message);
    return true;
  }
  return content->update(context, reason);
}

}  // namespace toolkit_qt::testing
