#pragma once

#include <QObject>

namespace toolkit_qt {
class Host;
}

namespace toolkit_qt::detail {

// Lets the root decide whether the window closes: a close (the window's
// button, Ctrl+Q, the desktop session ending) that the root refuses is
// ignored, and the root shows its question instead. A root that later
// wants to close gets the window closed. Lives as long as the host.
class CloseGuard : public QObject {
 public:
  CloseGuard(Host& host, QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Host& host_;
  QWidget& window_;
};

}  // namespace toolkit_qt::detail
