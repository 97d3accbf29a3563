#include "widgets/scaled_picture.h"

#include <QPainter>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>

namespace toolkit_qt::detail {

namespace {

// The size to scale the picture as held to, so that turned it is `shown`.
QSize unturned(QSize shown, int quarter_turns) {
  return quarter_turns % 2 != 0 ? shown.transposed() : shown;
}

// Turns a scaled copy: whole quarter turns move pixels without filtering.
QImage turned(QImage scaled, int quarter_turns) {
  if (quarter_turns == 0) return scaled;
  return scaled.transformed(QTransform().rotate(90.0 * quarter_turns));
}

// The smooth copy in the format the raster painter draws without
// converting, so taking it on the interface thread costs nothing more.
QImage smoothly_scaled(const QImage& image, QSize pixels, int quarter_turns) {
  return turned(image.scaled(unturned(pixels, quarter_turns), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation),
                quarter_turns)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

ScaledPicture::ScaledPicture(QImage image, std::function<void()> arrived, int quarter_turns)
    : image_(std::move(image)),
      arrived_(std::move(arrived)),
      quarter_turns_(((quarter_turns % 4) + 4) % 4) {}

QSize ScaledPicture::shown_size() const { return unturned(image_.size(), quarter_turns_); }

// A scale still running finishes into nothing: the watcher goes first, and
// the task holds its own reference to the pixels.
ScaledPicture::~ScaledPicture() = default;

void ScaledPicture::draw(QPainter& painter, const QRectF& target, qreal device_ratio) {
  drawn_smooth_ = false;
  if (image_.isNull() || target.isEmpty()) return;
  ratio_ = device_ratio;
  const QSize pixels = (target.size() * device_ratio).toSize().expandedTo(QSize(1, 1));
  if (smooth_.size() != pixels) want(pixels);
  if (smooth_.size() == pixels) {
    painter.drawPixmap(target.topLeft(), smooth_);
    drawn_smooth_ = true;
    return;
  }
  const QPixmap& stand_in = smooth_.isNull() ? quick_ : smooth_;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(target, stand_in, QRectF(stand_in.rect()));
  painter.restore();
}

void ScaledPicture::want(QSize pixels) {
  wanted_ = pixels;
  if (qint64{image_.width()} * image_.height() <= kScaledInPlace) {
    take(smoothly_scaled(image_, pixels, quarter_turns_));
    return;
  }
  // Nearest pixels cost a few milliseconds whatever the picture's size.
  if (smooth_.isNull() && quick_.isNull()) {
    quick_ = QPixmap::fromImage(turned(
        image_.scaled(unturned(pixels, quarter_turns_), Qt::IgnoreAspectRatio), quarter_turns_));
  }
  // One scale at a time: while the window is being resized its end starts
  // the next one at the size wanted by then, instead of one per step.
  if (in_flight_) return;
  start(pixels);
}

void ScaledPicture::start(QSize pixels) {
  if (!scaling_) {
    scaling_ = std::make_unique<QFutureWatcher<QImage>>();
    QObject::connect(scaling_.get(), &QFutureWatcherBase::finished, scaling_.get(),
                     [this] { arrive(); });
  }
  in_flight_ = true;
  scaling_->setFuture(QtConcurrent::run([image = image_, pixels, turns = quarter_turns_] {
    return smoothly_scaled(image, pixels, turns);
  }));
}

void ScaledPicture::arrive() {
  in_flight_ = false;
  take(scaling_->result());
  if (smooth_.size() != wanted_ && !wanted_.isEmpty()) start(wanted_);
  if (arrived_) arrived_();
}

void ScaledPicture::take(const QImage& scaled) {
  if (scaled.isNull()) return;
  smooth_ = QPixmap::fromImage(scaled);
  smooth_.setDevicePixelRatio(ratio_);
  quick_ = QPixmap();
}

}  // namespace toolkit_qt::detail
