#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace toolkit_qt::detail {

// A sheet of paper of a given shape, as large as the space allows, with a
// visible edge and a shadow, and a page's picture fitted inside its margins.
class SheetView : public QWidget {
 public:
  SheetView(QImage page, QSizeF sheet, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {240, 280}; }
  QSize minimumSizeHint() const override { return {120, 160}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage page_;
  QSizeF sheet_;
  QPixmap scaled_;
};

}  // namespace toolkit_qt::detail
