#pragma once

#include <QLayout>
#include <QList>

namespace toolkit_qt::detail {

// Cards in equal columns, as many as fit their least width (at most
// `max_columns`), so a narrow window shows one card a line instead of
// cutting the second column off.
class CardGridLayout : public QLayout {
 public:
  // Cards are never narrower than this, whatever their content asks for.
  static constexpr int kLeastCardWidth = 300;

  CardGridLayout(QWidget* parent, int max_columns, int spacing);
  ~CardGridLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

  // Returns how many columns a grid `width` wide shows.
  int columns_for(int width) const;

 private:
  int least_card_width() const;
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int max_columns_;
  int gap_;
};

}  // namespace toolkit_qt::detail
