#include "toolkit_qt/host.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

#include "toolkit/display.h"
#include "toolkit/inspect.h"
#include "toolkit/layout.h"
#include "toolkit/wake.h"
#include "toolkit_qt/render.h"

#include "notice_in_view.h"
#include "page_frame.h"
#include "press_guard.h"
#include "reconcile.h"
#include "rendered_page.h"

namespace toolkit_qt {

namespace {

// While a background result is awaited the root is polled often; otherwise
// a slow tick is enough, since channel writes wake the loop anyway.
constexpr int kBusyIntervalMs = 30;
constexpr int kQuietIntervalMs = 1000;

bool is_input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

QScrollArea* first_scroll_area(QWidget* widget) {
  if (!widget) return nullptr;
  if (auto* area = qobject_cast<QScrollArea*>(widget)) return area;
  return widget->findChild<QScrollArea*>();
}

}  // namespace

Host::Host(toolkit::WidgetBox root, QWidget& frame) : root_(std::move(root)), frame_(frame) {
  clock_.start();
  if (!frame_.layout()) {
    auto* layout = new QVBoxLayout(&frame_);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { run_cycle(toolkit::UpdateReason::Idle); });
  if (qApp) qApp->installEventFilter(this);
  press_guard_ = std::make_unique<detail::PressGuard>();
  if (qApp) qApp->installEventFilter(press_guard_.get());
  toolkit::set_wake_hook([this] { request_update(toolkit::UpdateReason::Wake); });
  run_cycle(toolkit::UpdateReason::Idle);
}

Host::~Host() {
  toolkit::set_wake_hook(nullptr);
  if (qApp) qApp->removeEventFilter(this);
}

void Host::request_update(toolkit::UpdateReason reason) {
  if (update_pending_.exchange(true)) return;
  pending_reason_.store(static_cast<int>(reason));
  QMetaObject::invokeMethod(
      this,
      [this] {
        update_pending_.store(false);
        run_cycle(static_cast<toolkit::UpdateReason>(pending_reason_.load()));
      },
      Qt::QueuedConnection);
}

void Host::run_cycle(toolkit::UpdateReason reason, Render render) {
  // A handler that spins a nested event loop must not re-enter the root.
  if (in_cycle_) {
    request_update(reason);
    return;
  }
  in_cycle_ = true;
  context_.now_seconds = static_cast<double>(clock_.elapsed()) / 1000.0;
  QWidget* window = frame_.window();
  context_.visible = window->isVisible() && !window->isMinimized();
  // Nobody looks at an offscreen window, whatever it says about its focus:
  // it never has the user's attention.
  context_.active = window->isActiveWindow() && QGuiApplication::platformName() != "offscreen";
  const bool changed = root_->update(context_, reason);
  render_pending_ = root_->take_structure_dirty() || render_pending_;
  if (render_pending_ && render == Render::kAfterAnswer) {
    in_cycle_ = false;
    QMetaObject::invokeMethod(
        this, [this] { finish_render(); }, Qt::QueuedConnection);
    if (changed) request_update(toolkit::UpdateReason::Idle);
    arm_timer();
    return;
  }
  if (render_pending_) {
    render_pending_ = false;
    rerender();
  }
  refresh_bound_values();
  paint_now();
  in_cycle_ = false;
  emit cycled();
  // The root takes one item per update; keep going while it finds work.
  if (changed) request_update(toolkit::UpdateReason::Idle);
  arm_timer();
}

void Host::finish_render() {
  // A cycle in between may have rendered it already.
  if (!render_pending_ || in_cycle_) return;
  in_cycle_ = true;
  render_pending_ = false;
  rerender();
  refresh_bound_values();
  paint_now();
  in_cycle_ = false;
  emit cycled();
}

// A page built afresh is laid out and painted in the turn that built it.
// Left to the window system's next frame (Qt asks for it 5 ms on), its
// painting started about when the next request came (a script's press
// right after its answer, or the user's next key) and held that up; the
// whole window is new, so painting it now costs what painting it then would.
void Host::paint_now() {
  if (!std::exchange(paint_pending_, false) || !frame_.isVisible()) return;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  frame_.window()->repaint();
}

bool Host::eventFilter(QObject*, QEvent* event) {
  if (is_input(event->type())) request_update(toolkit::UpdateReason::Input);
  return false;
}

void Host::arm_timer() {
  timer_.start(root_->needs_idle_sync() ? kBusyIntervalMs : kQuietIntervalMs);
}

// Brings the shown page in line with the tree, keeping every widget whose
// place in the tree did not change (and so focus and scroll position).
bool Host::reconcile_page(toolkit::Widget& tree) {
  if (!rendered_ || !content_) return false;
  detail::ReconcileCounts counts;
  if (!rendered_->reconcile(tree, counts)) return false;
  last_changes_ = {counts.built, counts.removed, counts.touched, false};
  return true;
}

void Host::rerender() {
  toolkit::Widget& tree = page_of(*root_);
  std::string key = root_->page_id();
  // Another page starts afresh, at the top.
  if (key == page_key_) {
    emit rendering();
    if (reconcile_page(tree)) {
      ++render_count_;
      emit rendered();
      show_new_notice(tree);
      return;
    }
  }
  int kept_scroll = -1;
  if (QScrollArea* old_area = first_scroll_area(content_); old_area && key == page_key_) {
    kept_scroll = old_area->verticalScrollBar()->value();
  }
  if (key != page_key_) emit rendering();
  page_key_ = std::move(key);

  rendered_.reset();
  rendered_ = std::make_unique<detail::RenderedPage>(tree, frame_);
  QWidget* fresh = rendered_->widget();
  last_changes_ = {1, content_ ? 1u : 0u, 0, true};
  QWidget* old = content_;
  frame_.layout()->addWidget(fresh);
  content_ = fresh;
  if (old) {
    old->hide();
    frame_.layout()->removeWidget(old);
    old->deleteLater();
  }
  if (QScrollArea* area = first_scroll_area(content_); area && kept_scroll > 0) {
    QPointer<QScrollArea> guard(area);
    QTimer::singleShot(0, area, [guard, kept_scroll] {
      if (guard) guard->verticalScrollBar()->setValue(kept_scroll);
    });
  }
  ++render_count_;
  emit rendered();
  show_new_notice(tree);
  paint_pending_ = true;
}

// A notice that was not there before (or says something new) is brought
// into view, after the kept scroll position has been put back; one that
// stays as it was leaves the user where they scrolled to.
void Host::show_new_notice(toolkit::Widget& tree) {
  std::string key = detail::notice_key(tree);
  if (!key.empty() && key != notice_key_) detail::scroll_notice_into_view(content_);
  notice_key_ = std::move(key);
}

}  // namespace toolkit_qt
