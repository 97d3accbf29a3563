#pragma once

#include <QString>

class QWidget;

namespace toolkit_qt {
class Host;
}

namespace toolkit_qt::detail {

// Waits until the root no longer waits for a background result and its
// content has been rendered (or ten seconds have passed), lets the window
// settle, writes it to `path` as a PNG and ends the event loop: exit code 0
// when the file was written, 1 when it was not.
void start_screenshot(Host& host, QWidget& window, QString path);

// Writes the window as it is now; returns false when the file could not be
// written. Only a regular file or a new one is written: anything else (a
// FIFO, a device, a folder) is refused without blocking.
bool save_window(QWidget& window, const QString& path);

}  // namespace toolkit_qt::detail
