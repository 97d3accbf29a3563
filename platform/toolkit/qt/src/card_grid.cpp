/*
 * Lays cards out in rows of equal-width columns. A single arrange pass serves both measuring
 * (heightForWidth, sizeHint) and placing (setGeometry), so the height reported for a width is the
 * height the cards then take. The column count comes from columns_for, which divides the width by
 * the widest card minimum and caps it by max_columns_ and the number of cards. The layout owns its
 * items and deletes them when it is destroyed.
 */
#include "card_grid.h"

#include <QWidget>
#include <algorithm>

namespace toolkit_qt::detail {

namespace {

// A card's height at `width` is its height-for-width answer when it has one, else its hint, and
// never below its minimum height.
int item_height(QLayoutItem* item, int width) {
  const int least = item->minimumSize().height();
  if (item->hasHeightForWidth()) return std::max(least, item->heightForWidth(width));
  return std::max(least, item->sizeHint().height());
}

}  // namespace

// Clamping keeps at least one column and a gap that is not negative, so the divisions in
// columns_for and arrange never fail.
CardGridLayout::CardGridLayout(QWidget* parent, int max_columns, int spacing)
    : QLayout(parent), max_columns_(std::max(1, max_columns)), gap_(std::max(0, spacing)) {
  setContentsMargins(0, 0, 0, 0);
}

CardGridLayout::~CardGridLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void CardGridLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* CardGridLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* CardGridLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// Every column is the same width, so the widest minimum among the cards sets the floor for all of
// them.
int CardGridLayout::least_card_width() const {
  int least = kLeastCardWidth;
  for (QLayoutItem* item : items_) least = std::max(least, item->minimumSize().width());
  return least;
}

int CardGridLayout::columns_for(int width) const {
  // Adding one gap to both sides counts n cards with n-1 gaps: a width of 620 with a least width
  // of 300 and a gap of 20 gives (620+20)/(300+20) = 2 columns, while 619 gives 1.
  const int fit = (width + gap_) / (least_card_width() + gap_);
  const int cards = std::max(1, static_cast<int>(items_.size()));
  // At least one column even when too narrow, and no more columns than cards, so two cards never
  // leave an empty third column.
  return std::clamp(fit, 1, std::min(max_columns_, cards));
}

int CardGridLayout::heightForWidth(int width) const {
  return arrange(QRect(0, 0, width, 0), false);
}

QSize CardGridLayout::minimumSize() const {
  // A lone column of cards may still be narrower than a card likes to be: the
  // card's own content wraps, and the window never scrolls sideways.
  int least = 0;
  for (QLayoutItem* item : items_) least = std::max(least, item->minimumSize().width());
  return {least, 0};
}

QSize CardGridLayout::sizeHint() const {
  // The hint asks for as many columns as allowed, each at the least card width.
  const int columns = std::min<int>(max_columns_, std::max<int>(1, items_.size()));
  const int width = columns * least_card_width() + (columns - 1) * gap_;
  return {width, arrange(QRect(0, 0, width, 0), false)};
}

void CardGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Walks the cards a row at a time; each row is as tall as its tallest card, and every card in that
// row is stretched to that height.
int CardGridLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int columns = columns_for(area.width());
  // A division remainder stays unused at the right edge: 651 wide in two columns with a gap of 20
  // gives 315 each.
  const int column_width = std::max(0, (area.width() - (columns - 1) * gap_) / columns);
  int top = area.top();
  for (int first = 0; first < items_.size(); first += columns) {
    const int last = std::min<int>(first + columns, items_.size());
    int row_height = 0;
    for (int i = first; i < last; ++i)
      row_height = std::max(row_height, item_height(items_[i], column_width));
    for (int i = first; apply && i < last; ++i) {
      const int x = area.left() + (i - first) * (column_width + gap_);
      items_[i]->setGeometry(QRect(x, top, column_width, row_height));
    }
    top += row_height + gap_;
  }
  // The gap added after the last row is taken back; no cards means no height beyond the margins.
  const int used = items_.isEmpty() ? 0 : top - gap_ - area.top();
  const QMargins m = contentsMargins();
  return used + m.top() + m.bottom();
}

}  // namespace toolkit_qt::detail
