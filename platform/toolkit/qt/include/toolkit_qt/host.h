#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "toolkit/widget.h"

namespace toolkit_qt {

namespace detail {
class PressGuard;
class RenderedPage;
}  // namespace detail

// What the latest render did to the window's widgets: subtrees built and
// deleted, widgets that took on new content, and whether the page was built
// whole.
struct RenderChanges {
  std::size_t built = 0;
  std::size_t removed = 0;
  std::size_t touched = 0;
  bool whole = false;
};

// Owns the root widget and drives it: calls `update` when input arrives,
// when a channel or local state is written (through the wake hook) and on a
// timer, and re-renders the content into a frame only when the root reports
// that its structure changed. A new tree of the same page is brought in line
// with the widgets already shown; another page is built whole.
class Host : public QObject {
  Q_OBJECT

 public:
  // Renders the root's content into `frame`, which must outlive the host.
  Host(toolkit::WidgetBox root, QWidget& frame);
  ~Host() override;

  toolkit::Widget& root() { return *root_; }
  // The window the content is rendered into.
  QWidget& frame() { return frame_; }
  // The widget that currently shows the content.
  QWidget* content() const { return content_; }
  // How many times the content has been rendered (built whole or brought in
  // line with a new tree).
  std::size_t render_count() const { return render_count_; }
  const RenderChanges& last_changes() const { return last_changes_; }
  // Names the page on show (the root's page id); the same page keeps its key
  // across rebuilds.
  const std::string& shown_page() const { return page_key_; }

  // Asks for an update soon. Safe from any thread; requests made before the
  // update runs are served by one update.
  void request_update(toolkit::UpdateReason reason);
  // When a cycle that changed the page builds its widgets: at once, or on
  // the event loop's next turn, so that an automation request is answered
  // first (its answer reads the tree, never the widgets).
  enum class Render { kNow, kAfterAnswer };

  // Runs one update now and re-renders when the structure changed.
  void run_cycle(toolkit::UpdateReason reason, Render render = Render::kNow);

 signals:
  // Around every rebuild of the content; `shown_page` is already the new
  // page's during both.
  void rendering();
  void rendered();
  // Sent after every update cycle, once the content matches the root.
  void cycled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rerender();
  // Renders a page whose rendering was put off, then ends the cycle.
  void finish_render();
  // Lays out and paints the window now when a page was built afresh.
  void paint_now();
  bool reconcile_page(toolkit::Widget& tree);
  void show_new_notice(toolkit::Widget& tree);
  void arm_timer();

  toolkit::WidgetBox root_;
  QWidget& frame_;
  QPointer<QWidget> content_;
  QTimer timer_;
  QElapsedTimer clock_;
  toolkit::UpdateContext context_;
  std::atomic<bool> update_pending_{false};
  std::atomic<int> pending_reason_{0};
  bool in_cycle_ = false;
  bool render_pending_ = false;
  bool paint_pending_ = false;  // a page was built afresh and not painted yet
  std::size_t render_count_ = 0;
  std::string page_key_;
  std::string notice_key_;  // the notice shown last (see detail::notice_key)
  std::unique_ptr<detail::RenderedPage> rendered_;
  RenderChanges last_changes_;
  std::unique_ptr<detail::PressGuard> press_guard_;
};

}  // namespace toolkit_qt
