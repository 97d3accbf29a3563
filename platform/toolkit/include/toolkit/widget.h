#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/resources.h"

namespace toolkit {

// Why the toolkit calls `update`: the event loop went idle, input arrived,
// or a channel was written.
enum class UpdateReason { Idle, Input, Wake };

// What the toolkit hands to every `update` and `sync` call. The backend owns
// it; widgets only read it.
struct UpdateContext {
  double now_seconds = 0.0;
  // Whether the window can be seen (shown and not minimised): work that only
  // keeps the picture current may rest while it cannot.
  bool visible = true;
  // Whether the window has the user's attention (it is the active window).
  bool active = true;
};

// A node of the widget tree. The backend drives the root through these
// operations on the interface thread; layout, drawing and input belong to
// the backend, which materialises the tree into native widgets.
class Widget {
 public:
  Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  virtual ~Widget() = default;

  // Brings the widget in line with the state it reads; the default syncs the
  // children.
  virtual void sync(UpdateContext& context, UpdateReason reason);
  // Returns true when something changed; the default asks every child.
  virtual bool update(UpdateContext& context, UpdateReason reason);
  virtual std::vector<Widget*> children() { return {}; }
  virtual std::string_view type_name() const = 0;
  virtual bool needs_idle_sync() const { return false; }
  // Names the page a root shows. The backend keeps the widgets, focus and
  // scroll position of one page across its new trees and starts another
  // page afresh; a root that names no page shows one page throughout.
  virtual std::string page_id() const { return {}; }
  // Returns true once after the tree below this widget was built or replaced.
  virtual bool take_structure_dirty();
  virtual std::vector<Resource> resources() const { return {}; }
  virtual OperationOutcome handle_resource_operation(int execution_kind,
                                                     std::string_view operation_type,
                                                     std::string_view payload);
  virtual std::vector<std::string> operation_types() const { return {}; }
  // Returns whether the window may close now. A root holding unsaved work
  // says no and asks its user instead; the default lets it close.
  virtual bool may_close() { return true; }
  // Returns true once the root decided the window should close (its user
  // answered the question may_close asked).
  virtual bool wants_to_close() const { return false; }

 private:
  bool structure_dirty_ = true;
};

using WidgetBox = std::unique_ptr<Widget>;

}  // namespace toolkit
