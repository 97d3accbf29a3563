#pragma once

#include <QObject>

class QWidget;

namespace toolkit_qt::detail {

// Scrolls the page when the wheel turns over a part of the window that does
// not scroll (a fixed header or footer, the margin beside the content):
// wheel events nothing else took reach the window and go on to the page's
// scrolling area. Lives as long as `window`.
class StrayWheel : public QObject {
 public:
  explicit StrayWheel(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
};

}  // namespace toolkit_qt::detail
