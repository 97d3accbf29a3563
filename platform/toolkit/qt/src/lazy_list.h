#pragma once

#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rendered_node.h"

class QAbstractScrollArea;

namespace toolkit {
class List;
}

namespace toolkit_qt::detail {

// The widget of a toolkit::List. It lays its rows out itself, one under
// the other, and builds a row only when it comes into view: the first
// screenful when it is made, what the window shows as it is scrolled or
// resized, and a screenful around that in short slices of later event-loop
// turns. A row not built yet takes the height the built ones have on
// average, so the scroll range is about right from the start. Built rows
// stay built.
class LazyList : public QWidget {
  // Its own class name lets screen readers be given the list's own
  // description instead of a plain widget's.
  Q_OBJECT

 public:
  // Rows built when the list is made, before it knows where it is shown:
  // more than a 1280x800 window shows of a list below a page header. The
  // last row is built with them.
  static constexpr std::size_t kFirstRows = 12;

  LazyList(int spacing, QWidget* parent);
  ~LazyList() override;

  // Takes the rows of `list`: the tree the rows are built from is replaced
  // whole on every change, so each newer tree's list is handed over.
  void set_source(const toolkit::List& list);

  // The records of the rows, one per row, null where a row is not built.
  // A reconcile takes them, brings the kept ones in line and puts back as
  // many as the newer list has rows.
  std::vector<std::unique_ptr<RenderedNode>> take_records();
  void put_records(std::vector<std::unique_ptr<RenderedNode>> records);
  // Deletes the widgets of a record that no longer has a row.
  static void discard(std::unique_ptr<RenderedNode> record);

  // Builds the first rows and those in view that are not built yet;
  // returns how many it built.
  std::size_t build_wanted();

  std::size_t row_count() const { return records_.size(); }
  // How many rows the list handed over last has.
  std::size_t source_count() const { return sources_.size(); }
  // The row's widget, built now when it was not; null past the end.
  QWidget* row(std::size_t index);
  // The row's widget when it is built.
  QWidget* built_row(std::size_t index) const;
  // The row `widget` is, or -1.
  int index_of(const QObject* widget) const;
  // The first control id of the first row (what a reconcile matches by).
  std::string_view first_key() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Tab and Shift+Tab go from row to row in the list's order, building the
  // next row when it is not built yet.
  bool focusNextPrevChild(bool next) override;

 private:
  // Puts the last row's controls into the tab order after the rows before it.
  void chain_last_row();
  // Forgets the measured sizes: rows were built, changed or went.
  void forget_sizes();
  void forget_sizes_near_view();
  void relayout();
  // The part of the list the window shows, in the list's coordinates;
  // empty while it shows none of it.
  QRect seen_area();
  void watch_scroll_area();
  // Builds the rows in view now and asks for those around them later.
  void check_view();
  void build_around_view();
  // Builds the rows of `indices` that are not built; `by_view` when the
  // view asked for them; stops after `budget_ms` when that is not -1.
  std::size_t build_rows(const std::vector<std::size_t>& indices, bool by_view,
                         qint64 budget_ms = -1);
  QWidget* build_one(std::size_t index);
  std::size_t first_row_at(int y) const;
  // The controls Tab reaches before and after the list.
  QWidget* focusable_before() const;
  QWidget* focusable_after() const;

  int spacing_;
  std::vector<toolkit::Widget*> sources_;
  std::weak_ptr<const bool> alive_;
  std::string first_key_;
  std::vector<std::unique_ptr<RenderedNode>> records_;
  std::vector<int> tops_;  // each row's top, as last laid out
  int estimate_ = 60;      // a row's height until it is built
  // Each built row's height at the list's width, -1 where not measured:
  // the layouts above ask for the list's height many times a pass and at
  // a few widths (their least, their own), and asking every row each time
  // would also wear out the one width each row's layout remembers.
  std::vector<int> heights_;
  int heights_width_ = -1;
  int total_ = 0;
  mutable QSize widest_{-1, -1};  // of the rows' size hints and least sizes
  bool made_ = false;             // the first rows were built with the page
  bool watched_ = false;
  bool building_ = false;
  bool around_pending_ = false;
  QPointer<QAbstractScrollArea> area_;
  QPointer<QWidget> chained_last_;  // the row chain_last_row placed last
};

// Builds the widget of `list` inside `parent`, with its first rows.
QWidget* build_list(const toolkit::List& list, QWidget* parent);

// The list a widget is, or null.
LazyList* as_lazy_list(QWidget* widget);

}  // namespace toolkit_qt::detail
