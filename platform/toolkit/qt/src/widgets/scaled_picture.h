#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <functional>
#include <memory>

class QPainter;

namespace toolkit_qt::detail {

// A picture drawn smoothly scaled at whatever size its widget gives it,
// scaled once per size. Smoothly scaling a scanned A4 page takes the best
// part of a second, so a large picture is scaled beside the interface
// thread; until that copy arrives the last smooth copy, stretched, or a
// quick nearest-pixel copy stands in, and `arrived` asks for a repaint.
// A picture held as scanned may be shown turned by quarter turns: the
// small scaled copy is turned, never the picture itself.
class ScaledPicture {
 public:
  ScaledPicture(QImage image, std::function<void()> arrived, int quarter_turns = 0);
  ~ScaledPicture();
  ScaledPicture(const ScaledPicture&) = delete;
  ScaledPicture& operator=(const ScaledPicture&) = delete;

  const QImage& image() const { return image_; }
  // The picture's size as shown: turned by a quarter either way, its width
  // and height swap.
  QSize shown_size() const;
  // Draws the whole picture, turned, into `target`, which has its shape as
  // shown.
  void draw(QPainter& painter, const QRectF& target, qreal device_ratio);
  // Whether the picture last drawn was the smooth copy at its size.
  bool drawn_smooth() const { return drawn_smooth_; }

  // Pictures up to this many pixels are scaled on the interface thread:
  // about 10 ms at the slowest speed measured on these machines.
  static constexpr qint64 kScaledInPlace = 160'000;

 private:
  void want(QSize pixels);
  void start(QSize pixels);
  void arrive();
  void take(const QImage& scaled);

  QImage image_;
  std::function<void()> arrived_;
  int quarter_turns_ = 0;  // clockwise, 0 to 3
  QPixmap smooth_;         // the last smooth copy, at its own size
  QPixmap quick_;          // a stand-in while no smooth copy exists
  QSize wanted_;           // device pixels of the latest draw
  qreal ratio_ = 1;
  std::unique_ptr<QFutureWatcher<QImage>> scaling_;
  // Until its result has been taken: a scale that has finished but whose
  // news has not arrived yet must not be started again by the next paint.
  bool in_flight_ = false;
  bool drawn_smooth_ = false;
};

}  // namespace toolkit_qt::detail
