#include "screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "toolkit_qt/host.h"

namespace toolkit_qt::detail {

namespace {
constexpr int kPollMs = 50;
constexpr qint64 kLongestWaitMs = 10000;
// Time for follow-up updates and layouts after the result was taken.
constexpr int kSettleMs = 300;

// Opens `path` for writing only when it is a regular file or does not
// exist yet. Opening a FIFO without a reader, or a device, could block the
// interface thread or do worse; O_NONBLOCK makes such an open fail or
// return at once, and the checks before and after it refuse what it is.
int open_regular_file(const QByteArray& path) {
  struct stat before {};
  if (::stat(path.constData(), &before) == 0 && !S_ISREG(before.st_mode)) return -1;
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool write_all(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const auto left = static_cast<size_t>(bytes.size() - done);
    const ssize_t written = ::write(fd, bytes.constData() + done, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += written;
  }
  return true;
}

}  // namespace

bool save_window(QWidget& window, const QString& path) {
  // A page rendered by the request just before has its layout still queued;
  // without it the new page would be captured at its first, unsized layout.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QImage image = window.grab().toImage();
  if (image.isNull()) return false;
  // Encoded in memory first, so that the file is only touched once the
  // picture exists, and only ever as a regular file.
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  const int fd = open_regular_file(QFile::encodeName(path));
  if (fd < 0) return false;
  const bool written = write_all(fd, png);
  return ::close(fd) == 0 && written;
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
      std::fprintf(stderr, "could not write the screenshot to %s\n",
                   path.toLocal8Bit().constData());
      QCoreApplication::exit(1);
    });
  });
  poll->start(kPollMs);
}

}  // namespace toolkit_qt::detail
