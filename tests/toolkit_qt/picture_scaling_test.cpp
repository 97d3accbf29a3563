// The picture widget scales its picture once per size: a scanned page
// beside the interface thread, with a stand-in meanwhile, and a small
// picture at once; a repaint at the same size uses the copy it has.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <memory>
#include <string>
#include <vector>

#include "wait_events.h"
#include "widgets/crop_frame.h"
#include "widgets/image_view.h"
#include "widgets/scaled_picture.h"

namespace toolkit_qt {
namespace {

using detail::ImageView;
using test_support::wait_with_events;

// A picture whose left half is red and right half blue.
QImage halves(int width, int height) {
  QImage image(width, height, QImage::Format_RGBA8888);
  QPainter painter(&image);
  painter.fillRect(0, 0, width / 2, height, Qt::red);
  painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
  return image;
}

QImage painted(ImageView& view) {
  QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  view.render(&canvas);
  return canvas;
}

// Paints until the smooth copy is shown; returns the last picture.
QImage painted_smooth(ImageView& view) {
  QImage canvas = painted(view);
  wait_with_events([&] {
    canvas = painted(view);
    return view.painted_smooth();
  });
  return canvas;
}

TEST(PictureScaling, ALargePictureIsShownSmoothAtEverySizeAndRepaintedFromItsCopy) {
  const QImage page = halves(1200, 1700);
  ASSERT_GT(qint64{page.width()} * page.height(), detail::ScaledPicture::kScaledInPlace);
  // Sizes whose fitted picture rounds differently from the page's own
  // proportions: the copy must still be taken as the one for its size.
  for (const QSize size :
       {QSize(300, 400), QSize(301, 397), QSize(333, 517), QSize(640, 480), QSize(97, 211)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    ImageView view(page, 0);
    view.resize(size);
    painted(view);
    EXPECT_FALSE(view.painted_smooth()) << "the page was scaled smoothly on the interface thread";
    const QImage shown = painted_smooth(view);
    ASSERT_TRUE(view.painted_smooth());
    painted(view);
    EXPECT_TRUE(view.painted_smooth()) << "a repaint at the same size scaled again";
    // The picture is centred: its left quarter red, its right quarter blue.
    const int middle = size.height() / 2;
    const int fitted = std::min(size.width(), size.height() * page.width() / page.height());
    const int left = (size.width() - fitted) / 2;
    EXPECT_EQ(shown.pixelColor(left + fitted / 4, middle), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(left + fitted * 3 / 4, middle), QColor(Qt::blue));
  }
}

TEST(PictureScaling, ASmallPictureIsSmoothAtTheFirstPaint) {
  ImageView view(halves(200, 280), 0);
  view.resize(100, 140);
  const QImage shown = painted(view);
  EXPECT_TRUE(view.painted_smooth());
  EXPECT_EQ(shown.pixelColor(25, 70), QColor(Qt::red));
}

// A resize while the page is being scaled ends with the copy for the size
// the widget has by then, and the copy for the old size stands in.
TEST(PictureScaling, AResizeWhileScalingEndsWithTheCopyForTheNewSize) {
  ImageView view(halves(1200, 1700), 0);
  view.resize(300, 425);
  painted(view);
  view.resize(200, 283);
  painted(view);
  const QImage shown = painted_smooth(view);
  EXPECT_TRUE(view.painted_smooth());
  EXPECT_EQ(shown.pixelColor(150, 141), QColor(Qt::blue));
}

// A page held as scanned and shown turned: the crop frame lays it out and
// draws it turned, both while it is scaled beside the interface thread and
// once its smooth copy is there.
TEST(PictureScaling, APageShownTurnedIsDrawnTurned) {
  struct Case {
    int quarter_turns;
    QColor top_left;  // of the page as shown
    QColor bottom_right;
  };
  const QColor red(Qt::red);
  const QColor blue(Qt::blue);
  for (const QImage& page : {halves(200, 140), halves(1700, 1200)}) {
    for (const Case c :
         {Case{0, red, blue}, Case{1, red, blue}, Case{2, blue, red}, Case{3, blue, red}}) {
      SCOPED_TRACE(std::to_string(page.width()) + " wide, turned " +
                   std::to_string(c.quarter_turns));
      detail::CropFrame frame(page, {}, nullptr, nullptr, c.quarter_turns);
      const QSize shown = c.quarter_turns % 2 ? page.size().transposed() : page.size();
      EXPECT_EQ(frame.shown_size(), shown);
      frame.resize(shown / (page.width() / 100) + QSize(24, 24));
      QImage canvas;
      for (int paint = 0; paint < 2; ++paint) {
        canvas = QImage(frame.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        frame.render(&canvas);
        EXPECT_EQ(canvas.pixelColor(12 + 6, 12 + 6), c.top_left);
        EXPECT_EQ(canvas.pixelColor(frame.width() - 12 - 6, frame.height() - 12 - 6),
                  c.bottom_right);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
      }
    }
  }
}

// A page left while its picture is being scaled: the scale ends into
// nothing, and nothing is drawn into the widget that is gone.
TEST(PictureScaling, AViewClosedWhileItsPictureIsScaledIsLeftAlone) {
  for (int view_count = 0; view_count < 4; ++view_count) {
    auto view = std::make_unique<ImageView>(halves(1200, 1700), 0);
    view->resize(300, 425);
    painted(*view);
    view.reset();
  }
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  SUCCEED();
}

}  // namespace
}  // namespace toolkit_qt
