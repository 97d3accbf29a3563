#pragma once

#include <functional>
#include <string>

#include "toolkit/channel.h"
#include "toolkit/widget.h"

namespace toolkit_qt::testing {

// A root like the application's: it owns one content tree and replaces it
// whole when a message arrives, one message per update.
class FakeRoot : public toolkit::Widget {
 public:
  using PageBuilder = std::function<toolkit::WidgetBox(const std::string& message)>;

  FakeRoot(toolkit::WidgetBox first, PageBuilder builder);

  std::vector<toolkit::Widget*> children() override { return {content.get()}; }
  std::string_view type_name() const override { return "FakeRoot"; }
  bool update(toolkit::UpdateContext& context, toolkit::UpdateReason reason) override;
  bool needs_idle_sync() const override { return waiting; }

  toolkit::Sender<std::string> sender() const { return messages.sender; }

  toolkit::WidgetBox content;
  PageBuilder build_page;
  toolkit::ChannelPair<std::string> messages = toolkit::channel<std::string>();
  bool waiting = false;
  int updates = 0;
  std::string last_message;
};

}  // namespace toolkit_qt::testing
