#include "widgets/image_view.h"

#include <QPainter>
#include <algorithm>

#include "palette.h"

namespace toolkit_qt::detail {

namespace {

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
  if (!pixels || width == 0 || height == 0 || width > 65535 || height > 65535) return {};
  const int step = bytes_per_pixel(format);
  const std::uint64_t needed = std::uint64_t{width} * height * static_cast<std::uint64_t>(step);
  if (pixels->size() < needed) return {};
  auto* holder = new toolkit::Pixels(pixels);
  return QImage(pixels->data(), static_cast<int>(width), static_cast<int>(height),
                static_cast<qsizetype>(width) * step, qt_format(format), release_pixels, holder);
}

ImageView::ImageView(QImage image, int max_height, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), max_height_(max_height) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(!image_.isNull());
  setSizePolicy(policy);
}

QSize ImageView::sizeHint() const {
  if (image_.isNull()) return {160, 120};
  QSize natural = image_.size();
  int limit = max_height_ > 0 ? max_height_ : kLargestHint;
  if (natural.height() > limit || natural.width() > kLargestHint) {
    natural.scale(kLargestHint, limit, Qt::KeepAspectRatio);
  }
  return natural;
}

int ImageView::heightForWidth(int width) const {
  if (image_.isNull() || image_.width() == 0) return 120;
  int height = static_cast<int>(static_cast<qint64>(width) * image_.height() / image_.width());
  height = std::min(height, image_.height());
  return max_height_ > 0 ? std::min(height, max_height_) : height;
}

void ImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (image_.isNull()) {
    painter.fillRect(rect(), colors::kBorder);
    return;
  }
  QSize target = image_.size().scaled(size(), Qt::KeepAspectRatio);
  target = target.boundedTo(image_.size());
  const qreal ratio = devicePixelRatioF();
  if (scaled_.isNull() || scaled_.deviceIndependentSize().toSize() != target) {
    scaled_ = QPixmap::fromImage(
        image_.scaled(target * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    scaled_.setDevicePixelRatio(ratio);
  }
  const QPoint origin((width() - target.width()) / 2, (height() - target.height()) / 2);
  painter.drawPixmap(origin, scaled_);
}

}  // namespace toolkit_qt::detail
