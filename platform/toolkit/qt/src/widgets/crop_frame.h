#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "toolkit/local_state.h"
#include "widgets/scaled_picture.h"
#include "widgets/visible_height.h"

namespace toolkit_qt::detail {

enum Grip { kNone = 0, kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kMove = 16 };

// A page picture with a rectangular crop frame the user drags by its edges,
// corners or middle; each handle takes the pointer within 12 px of it (a
// hit area of 24 px). With the focus, the arrow keys move the frame and
// Shift with an arrow moves its right or bottom edge, a hundredth of the
// page a press (Ctrl: a tenth). The frame is kept in fractions of the page;
// a finished drag or key press reports the new frame. The page may be shown
// turned by quarter turns; the frame is then of the page as shown. The
// page grows with the width it is given, up to the visible height of the
// scrolling area it is shown in.
class CropFrame : public QWidget {
 public:
  using ChangeHandler = std::function<void(const toolkit::CropSelection&)>;

  CropFrame(QImage page, toolkit::CropSelection selection, ChangeHandler on_change,
            QWidget* parent = nullptr, int quarter_turns = 0);

  void set_change_handler(ChangeHandler on_change) { on_change_ = std::move(on_change); }
  // Shows a frame set elsewhere; ignored while the user is dragging.
  void set_selection(const toolkit::CropSelection& selection);
  const toolkit::CropSelection& selection() const { return selection_; }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // The page's size as shown.
  QSize shown_size() const { return page_.shown_size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRectF page_rect() const;
  QRectF frame_rect() const;
  int grip_at(const QPointF& position) const;
  void drag_to(const QPointF& position);
  // Moves the frame (or with `resize` its right and bottom edges) by the
  // given fractions of the page. Returns whether the frame changed.
  bool nudge(double dx, double dy, bool resize);

  ScaledPicture page_;
  VisibleHeight visible_;
  toolkit::CropSelection selection_;
  ChangeHandler on_change_;
  int grip_ = kNone;
  QPointF drag_origin_;
  toolkit::CropSelection drag_start_;
};

// Returns the grips of a frame that the pointer at `p` takes: each edge
// within `reach` of it, the nearer of two opposite edges when both are,
// else the inside of the frame (kMove), else none.
int grip_at(const QRectF& frame, const QPointF& p, qreal reach);

// Keeps a frame inside the page, ordered, and at least `min_span` wide and
// high.
toolkit::CropSelection normalized(toolkit::CropSelection selection, double min_span = 0.05);

}  // namespace toolkit_qt::detail
