#pragma once

#include <QImage>
#include <QWidget>

#include "widgets/scaled_picture.h"
#include "widgets/visible_height.h"

namespace toolkit_qt::detail {

// A sheet of paper of a given shape, as large as the space allows, with a
// visible edge and a shadow, and a page's picture fitted inside its margins.
// It grows with the width it is given, up to the height of the scrolling
// area it is shown in, so the whole sheet can always be seen at once.
class SheetView : public QWidget {
 public:
  SheetView(QImage page, QSizeF sheet, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {240, kLeastHeight}; }
  QSize minimumSizeHint() const override { return {120, 160}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  static constexpr int kLeastHeight = 280;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  ScaledPicture page_;
  QSizeF sheet_;
  VisibleHeight visible_;
};

}  // namespace toolkit_qt::detail
