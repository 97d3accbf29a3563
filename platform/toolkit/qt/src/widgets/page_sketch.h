#pragma once

#include <QImage>
#include <QWidget>

namespace toolkit_qt::detail {

// A small sheet of paper: the page's picture when there is one, else a few
// grey lines standing for text.
class PageSketch : public QWidget {
 public:
  explicit PageSketch(QImage page, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {96, 124}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage page_;
};

}  // namespace toolkit_qt::detail
