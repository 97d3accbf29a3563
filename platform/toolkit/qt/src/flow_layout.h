#pragma once

#include <QLayout>
#include <QList>

namespace toolkit {
class Row;
}

namespace toolkit_qt::detail {

struct RenderedNode;

// Returns true for a row of buttons, with or without space among them.
bool is_button_row(toolkit::Row& row);
// Builds a row of buttons that wraps onto more lines when it must.
QWidget* build_button_row(toolkit::Row& row, QWidget* parent, RenderedNode* node);

// Lays items out left to right and starts a new line when the next item does
// not fit, so a row of buttons stays whole in a narrow window instead of
// being cut off or scrolled sideways. Items keep their preferred size.
class FlowLayout : public QLayout {
 public:
  FlowLayout(QWidget* parent, int spacing, Qt::Alignment line_alignment = Qt::AlignLeft);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items within `rect` (only measures when `apply` is false) and
  // returns the height they take.
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int gap_;
  Qt::Alignment line_alignment_;
};

}  // namespace toolkit_qt::detail
