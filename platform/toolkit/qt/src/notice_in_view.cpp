/*
 * Keeps a page's notice banner in sight. notice_key walks a toolkit tree and builds a key from the
 * first non-warning banner's kind, title and detail, so comparing keys tells a new notice from the
 * same one. scroll_notice_into_view later finds the built banner frame by its property and scrolls
 * the nearest enclosing scroll area to it.
 */
#include "notice_in_view.h"

#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include "toolkit/display.h"
#include "toolkit/inspect.h"

namespace toolkit_qt::detail {

namespace {

// Room left above and below the banner, so it does not sit on the edge.
constexpr int kMargin = 16;

QFrame* notice_banner(QWidget& content) {
  for (QFrame* frame : content.findChildren<QFrame*>()) {
    const QVariant role = frame->property("vantryBanner");
    // The first frame in findChildren order wins if it carries the banner property, is not marked
    // as a warning and is visible.
    if (role.isValid() && role.toString() != QLatin1String("warning") && frame->isVisible())
      return frame;
  }
  return nullptr;
}

}  // namespace

std::string notice_key(toolkit::Widget& tree) {
  std::string key;
  toolkit::walk(tree, [&key](toolkit::Widget& widget) {
    auto* banner = dynamic_cast<toolkit::Banner*>(&widget);
    // Once a key is set, the walk goes on but ignores every later widget.
    if (!key.empty() || !banner || banner->kind == toolkit::BannerKind::kWarning) return;
    key = std::to_string(static_cast<int>(banner->kind)) + '\n' + banner->title + '\n' +
          banner->detail;
  });
  return key;
}

void scroll_notice_into_view(QWidget* content) {
  if (!content) return;
  const QPointer<QWidget> guard(content);
  // The zero timer defers the work to a later pass of the event loop, and the QPointer guard skips
  // it if the content was deleted meanwhile.
  QTimer::singleShot(0, content, [guard] {
    if (!guard) return;
    // Positions are only right once pending layouts have run.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QFrame* banner = notice_banner(*guard);
    if (!banner) return;
    for (QWidget* up = banner->parentWidget(); up; up = up->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(up)) {
        // Only the innermost enclosing scroll area moves, with no horizontal margin and kMargin
        // above and below.
        area->ensureWidgetVisible(banner, 0, kMargin);
        return;
      }
    }
  });
}

}  // namespace toolkit_qt::detail
