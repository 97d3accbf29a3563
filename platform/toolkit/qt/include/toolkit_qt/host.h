#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstddef>
#include <string>

#include "toolkit/widget.h"

namespace toolkit_qt {

// Owns the root widget and drives it: calls `update` when input arrives,
// when a channel or local state is written (through the wake hook) and on a
// timer, and re-renders the content into a frame only when the root reports
// that its structure changed.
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
  // How many times the content has been rendered.
  std::size_t render_count() const { return render_count_; }

  // Asks for an update soon. Safe from any thread; requests made before the
  // update runs are served by one update.
  void request_update(toolkit::UpdateReason reason);
  // Runs one update now and re-renders when the structure changed.
  void run_cycle(toolkit::UpdateReason reason);

 signals:
  // Sent after every update cycle, once the content matches the root.
  void cycled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rerender();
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
  std::size_t render_count_ = 0;
  std::string page_key_;
};

}  // namespace toolkit_qt
