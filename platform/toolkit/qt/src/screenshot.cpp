#include "screenshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "toolkit_qt/host.h"

namespace toolkit_qt::detail {

namespace {
constexpr int kPollMs = 50;
constexpr qint64 kLongestWaitMs = 10000;
// Time for follow-up updates and layouts after the result was taken.
constexpr int kSettleMs = 300;
}  // namespace

bool save_window(QWidget& window, const QString& path) {
  // A page rendered by the request just before has its layout still queued;
  // without it the new page would be captured at its first, unsized layout.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QImage image = window.grab().toImage();
  return !image.isNull() && image.save(path, "PNG");
}

void start_screenshot(Host& host, QWidget& window, QString path) {
  auto* poll = new QTimer(&window);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(poll, &QTimer::timeout, &window, [&host, &window, path, poll, clock] {
    const bool ready = host.render_count() > 0 && !host.root().needs_idle_sync();
    if (!ready && clock->elapsed() < kLongestWaitMs) return;
    poll->stop();
    QTimer::singleShot(kSettleMs, &window, [&window, path] {
      if (save_window(window, path)) {
        QCoreApplication::exit(0);
        return;
      }
      std::fprintf(stderr, "could not write the screenshot to %s\n", path.toLocal8Bit().constData());
      QCoreApplication::exit(1);
    });
  });
  poll->start(kPollMs);
}

}  // namespace toolkit_qt::detail
