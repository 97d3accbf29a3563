/*
 * Tracks the focused control as a Mark that can be found again after a rebuild, and reapplies it
 * after each render. The rendering and rendered signals bracket a rebuild, and focus changes
 * between them are ignored. For each page key it keeps the mark left behind there, used once on
 * return. Every focus move waits for the event loop and carries a generation number, so only the
 * latest one scheduled takes effect.
 */
#include "focus_keeper.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "toolkit_qt/host.h"

namespace toolkit_qt::detail {

namespace {

// Controls in tab order (which is the order they were built in).
std::vector<QWidget*> controls(QWidget* content) {
  std::vector<QWidget*> found;
  if (!content) return found;
  for (QWidget* widget : content->findChildren<QWidget*>()) {
    // Only enabled, visible controls that take Tab focus count, so hidden or disabled widgets
    // never shift the indices in a Mark.
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible())
      found.push_back(widget);
  }
  return found;
}

}  // namespace

FocusKeeper::FocusKeeper(Host& host) : QObject(&host), host_(host) {
  connect(&host, &Host::rendering, this, [this] { rendering_ = true; });
  connect(&host, &Host::rendered, this, [this] { after_render(); });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { note(now); });
  // The host rendered its first page before the keeper came.
  if (host.content()) {
    shown_key_ = host.shown_page();
    const unsigned generation = ++generation_;
    QTimer::singleShot(0, this, [this, generation] { apply(std::nullopt, generation); });
  }
}

QWidget* FocusKeeper::first_control(QWidget* content) {
  const auto all = controls(content);
  return all.empty() ? nullptr : all.front();
}

void FocusKeeper::note(QWidget* now) {
  // While a page is replaced, Qt hands focus on from the dying widgets;
  // that is not the user's choice.
  if (rendering_ || !now) return;
  // Focus landing outside the content, or on a widget that is not a control, leaves current_ as it
  // was.
  if (auto mark = mark_of(host_.content(), now)) current_ = mark;
}

void FocusKeeper::after_render() {
  rendering_ = false;
  const std::string& key = host_.shown_page();
  std::optional<Mark> target;
  if (key == shown_key_) {
    target = current_;
  } else {
    // Leaving a page stores its focus under the old key; with no key yet, nothing is stored.
    if (current_ && !shown_key_.empty()) left_from_[shown_key_] = *current_;
    if (auto back = left_from_.find(key); back != left_from_.end()) {
      target = back->second;
      // The stored mark is used up, so a later visit without a new departure starts at the first
      // control.
      left_from_.erase(back);
    }
    current_.reset();
  }
  shown_key_ = key;
  // The new widgets are shown by the event loop; focus can land once they are.
  const unsigned generation = ++generation_;
  QTimer::singleShot(0, this, [this, target, generation] { apply(target, generation); });
}

void FocusKeeper::apply(std::optional<Mark> target, unsigned generation) {
  // Another render was scheduled after this one, so this target is stale.
  if (generation != generation_) return;
  QWidget* content = host_.content();
  QWidget* control = target ? find(content, *target) : nullptr;
  if (!control) control = first_control(content);
  if (!control) return;
  control->setFocus(Qt::OtherFocusReason);
  current_ = mark_of(content, control);
}

std::optional<FocusKeeper::Mark> FocusKeeper::mark_of(QWidget* content, QWidget* control) {
  if (!content || !content->isAncestorOf(control)) return std::nullopt;
  // occurrence counts earlier controls with the same non-empty name, index counts every earlier
  // control: the third control, the second named "save", gives occurrence 1 and index 2.
  Mark mark{control->objectName(), 0, 0};
  int index = 0;
  for (QWidget* widget : controls(content)) {
    if (widget == control) {
      mark.index = index;
      return mark;
    }
    if (!mark.name.isEmpty() && widget->objectName() == mark.name) ++mark.occurrence;
    ++index;
  }
  return std::nullopt;
}

QWidget* FocusKeeper::find(QWidget* content, const Mark& mark) {
  const auto all = controls(content);
  int occurrence = 0;
  for (QWidget* widget : all) {
    if (mark.name.isEmpty() || widget->objectName() != mark.name) continue;
    if (occurrence++ == mark.occurrence) return widget;
  }
  // The index is used only for unnamed controls; a named control that is gone yields null, and
  // apply falls back to the first control.
  if (mark.name.isEmpty() && mark.index < static_cast<int>(all.size())) return all[mark.index];
  return nullptr;
}

}  // namespace toolkit_qt::detail
