/*
 * Wraps shared pixel buffers in QImages without copying them, and shows such an image in a widget.
 * The widget keeps the image in a ScaledPicture whose arrival callback repaints it. Its size hint
 * and height-for-width never exceed the image's own size or the height limit, and paintEvent
 * centres the fitted picture.
 */
#include "widgets/image_view.h"

#include <QPainter>
#include <algorithm>

#include "palette.h"

namespace toolkit_qt::detail {

namespace {

// The QImage deleter frees the heap copy of the Pixels handle that kept the buffer alive.
void release_pixels(void* holder) { delete static_cast<toolkit::Pixels*>(holder); }

// A natural size this large would push everything else off the page.
constexpr int kLargestHint = 640;

int bytes_per_pixel(toolkit::PixelFormat format) {
  switch (format) {
    case toolkit::PixelFormat::kGray8:
      return 1;
    case toolkit::PixelFormat::kRgb8:
      return 3;
    case toolkit::PixelFormat::kRgba8:
      break;
  }
  // kRgba8, and any value outside the switch, take 4 bytes.
  return 4;
}

QImage::Format qt_format(toolkit::PixelFormat format) {
  switch (format) {
    case toolkit::PixelFormat::kGray8:
      return QImage::Format_Grayscale8;
    case toolkit::PixelFormat::kRgb8:
      return QImage::Format_RGB888;
    case toolkit::PixelFormat::kRgba8:
      break;
  }
  return QImage::Format_RGBA8888;
}

}  // namespace

QImage wrap_pixels(const toolkit::Pixels& pixels, toolkit::PixelFormat format, std::uint32_t width,
                   std::uint32_t height) {
  // Sides above 65535 are rejected, so the int casts below cannot overflow.
  if (!pixels || width == 0 || height == 0 || width > 65535 || height > 65535) return {};
  const int step = bytes_per_pixel(format);
  // For example, 100 × 50 in kRgb8 needs 100·50·3 = 15000 bytes, and a shorter buffer gives a null
  // image.
  const std::uint64_t needed = std::uint64_t{width} * height * static_cast<std::uint64_t>(step);
  if (pixels->size() < needed) return {};
  auto* holder = new toolkit::Pixels(pixels);
  // Rows are taken as tightly packed: the stride is width times bytes per pixel.
  return QImage(pixels->data(), static_cast<int>(width), static_cast<int>(height),
                static_cast<qsizetype>(width) * step, qt_format(format), release_pixels, holder);
}

ImageView::ImageView(QImage image, int max_height, QWidget* parent)
    : QWidget(parent), picture_(std::move(image), [this] { update(); }), max_height_(max_height) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // A null image gets no height-for-width, matching hasHeightForWidth.
  policy.setHeightForWidth(!picture_.image().isNull());
  setSizePolicy(policy);
}

QSize ImageView::sizeHint() const {
  if (image().isNull()) return {160, 120};
  QSize natural = image().size();
  int limit = max_height_ > 0 ? max_height_ : kLargestHint;
  // For example, 1000 × 800 with no max_height gets a limit of 640 and scales to 640 × 512.
  if (natural.height() > limit || natural.width() > kLargestHint) {
    natural.scale(kLargestHint, limit, Qt::KeepAspectRatio);
  }
  return natural;
}

int ImageView::heightForWidth(int width) const {
  // The zero-width check guards the division below.
  if (image().isNull() || image().width() == 0) return 120;
  int height = static_cast<int>(static_cast<qint64>(width) * image().height() / image().width());
  // An image is never stretched past its natural size: 400 × 300 at width 800 gives 600, which is
  // cut to 300.
  height = std::min(height, image().height());
  return max_height_ > 0 ? std::min(height, max_height_) : height;
}

void ImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (image().isNull()) {
    painter.fillRect(rect(), colors::kBorder);
    return;
  }
  // boundedTo keeps a small image at its natural size instead of enlarging it.
  const QSize target = image().size().scaled(size(), Qt::KeepAspectRatio).boundedTo(image().size());
  const QPoint origin((width() - target.width()) / 2, (height() - target.height()) / 2);
  picture_.draw(painter, QRectF(origin, target), devicePixelRatioF());
}

}  // namespace toolkit_qt::detail
