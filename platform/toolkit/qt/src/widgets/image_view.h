#pragma once

#include <QImage>
#include <QWidget>

#include "toolkit/display.h"
#include "widgets/scaled_picture.h"

namespace toolkit_qt::detail {

// Wraps shared pixels in a QImage without copying them; the image keeps the
// buffer alive. Returns a null image when the buffer is too small for the
// stated size.
QImage wrap_pixels(const toolkit::Pixels& pixels, toolkit::PixelFormat format, std::uint32_t width,
                   std::uint32_t height);

// A picture scaled down to fit the space it gets, keeping its proportions;
// a repaint at an unchanged size draws the copy scaled before.
class ImageView : public QWidget {
 public:
  ImageView(QImage image, int max_height, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return !image().isNull(); }
  int heightForWidth(int width) const override;
  // Whether the last paint showed the smooth copy (not a stand-in).
  bool painted_smooth() const { return picture_.drawn_smooth(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& image() const { return picture_.image(); }

  ScaledPicture picture_;
  int max_height_;
};

}  // namespace toolkit_qt::detail
