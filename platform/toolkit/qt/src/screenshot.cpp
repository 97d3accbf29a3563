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
// exist yet, without changing it yet; `created` tells whether it was made
// here. Opening a FIFO without a reader, or a device, could block the
// interface thread or do worse; O_NONBLOCK makes such an open fail or
// return at once, and the checks before and after it refuse what it is.
int open_regular_file(const QByteArray& path, bool& created) {
  struct stat before {};
  if (::stat(path.constData(), &before) == 0 && !S_ISREG(before.st_mode)) return -1;
  constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.constData(), kFlags | O_CREAT | O_EXCL, 0644);
  created = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = ::open(path.constData(), kFlags);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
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
  const QByteArray name = QFile::encodeName(path);
  // The place is checked first: grabbing and encoding the window takes the
  // interface thread tens of milliseconds, wasted on a path that cannot be
  // written.
  bool created = false;
  const int fd = open_regular_file(name, created);
  if (fd < 0) return false;
  // A page rendered by the request just before has its layout still queued;
  // without it the new page would be captured at its first, unsized layout.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QImage image = window.grab().toImage();
  // Encoded in memory first, so that the file is only changed once the
  // picture exists.
  QByteArray png;
  QBuffer buffer(&png);
  const bool encoded =
      !image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG");
  const bool written = encoded && ::ftruncate(fd, 0) == 0 && write_all(fd, png);
  const bool closed = ::close(fd) == 0;
  if (!encoded && created) ::unlink(name.constData());
  return written && closed;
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
