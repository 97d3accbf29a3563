#include "clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include "toolkit/clipboard.h"

namespace toolkit_qt::detail {

void install_clipboard() {
  toolkit::text_selection::set_clipboard_hook([](const std::string& text) {
    // The clipboard belongs to the interface thread; a copy made elsewhere
    // is carried over to it.
    QMetaObject::invokeMethod(
        qApp,
        [copy = QString::fromStdString(text)] { QGuiApplication::clipboard()->setText(copy); },
        Qt::AutoConnection);
  });
}

void remove_clipboard() { toolkit::text_selection::set_clipboard_hook(nullptr); }

}  // namespace toolkit_qt::detail
