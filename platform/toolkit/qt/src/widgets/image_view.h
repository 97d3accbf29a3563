#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "toolkit/display.h"

namespace toolkit_qt::detail {

// Wraps shared pixels in a QImage without copying them; the image keeps the
// buffer alive. Returns a null image when the buffer is too small for the
// stated size.
QImage wrap_pixels(const toolkit::Pixels& pixels, toolkit::PixelFormat format, std::uint32_t width,
                   std::uint32_t height);

// A picture scaled down to fit the space it gets, keeping its proportions.
class ImageView : public QWidget {
 public:
  ImageView(QImage image, int max_height, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return !image_.isNull(); }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  int max_height_;
  QPixmap scaled_;
};

}  // namespace toolkit_qt::detail
