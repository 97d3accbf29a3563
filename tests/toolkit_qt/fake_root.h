#pragma once

#include <functional>
#include <string>

#include <optional>

#include "toolkit/channel.h"
#include "toolkit/portal.h"
#include "toolkit/widget.h"

namespace toolkit_qt::testing {

// A root like the application's: it owns one content tree and replaces it
// whole when a message arrives, one message per update. It offers one
// resource, "demo", whose operations ("demo.operation" with the JSON string
// "refresh" or "fail") it handles itself. It can open a file picker, whose
// answer becomes the next message ("picked PATH", "pick cancelled",
// "pick failed").
class FakeRoot : public toolkit::Widget {
 public:
  using PageBuilder = std::function<toolkit::WidgetBox(const std::string& message)>;
  using PageNamer = std::function<std::string(const std::string& message)>;

  FakeRoot(toolkit::WidgetBox first, PageBuilder builder);

  std::vector<toolkit::Widget*> children() override { return {content.get()}; }
  std::string_view type_name() const override { return "FakeRoot"; }
  bool update(toolkit::UpdateContext& context, toolkit::UpdateReason reason) override;
  bool needs_idle_sync() const override { return waiting || picker.has_value(); }
  std::string page_id() const override { return page; }
  std::vector<toolkit::Resource> resources() const override;
  std::vector<std::string> operation_types() const override { return {"demo.operation"}; }
  toolkit::OperationOutcome handle_resource_operation(int execution_kind,
                                                      std::string_view operation_type,
                                                      std::string_view payload) override;

  toolkit::Sender<std::string> sender() const { return messages.sender; }
  // Opens a document picker unless one is open already.
  void open_picker();

  toolkit::WidgetBox content;
  PageBuilder build_page;
  // Names the page a message leads to; without it every page is one page.
  PageNamer name_page;
  std::string page;
  toolkit::ChannelPair<std::string> messages = toolkit::channel<std::string>();
  std::optional<toolkit::portal::PickReceiver> picker;
  bool waiting = false;
  int updates = 0;
  std::string last_message;
};

}  // namespace toolkit_qt::testing
