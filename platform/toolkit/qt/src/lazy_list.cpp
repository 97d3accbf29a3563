#include "lazy_list.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "accessible_names.h"
#include "lazy_list_accessible.h"
#include "lazy_list_focus.h"
#include "press_guard.h"
#include "render_internal.h"
#include "toolkit/layout.h"

namespace toolkit_qt::detail {

namespace {

// How long one event-loop turn builds rows around the view: short enough
// that scrolling and typing never wait on it.
constexpr qint64 kSliceMs = 6;

int height_at(QWidget& row, int width) {
  const int wanted = width > 0 && row.hasHeightForWidth() ? row.heightForWidth(width) : -1;
  return wanted >= 0 ? wanted : row.sizeHint().height();
}

}  // namespace

LazyList::LazyList(int spacing, QWidget* parent) : QWidget(parent), spacing_(std::max(0, spacing)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  install_list_accessibility();
}

LazyList::~LazyList() = default;

void LazyList::set_source(const toolkit::List& list) {
  sources_.clear();
  sources_.reserve(list.items.size());
  for (const toolkit::WidgetBox& item : list.items) {
    if (item) sources_.push_back(item.get());
  }
  alive_ = list.alive;
  first_key_ = sources_.empty() ? std::string() : std::string(subtree_key(*sources_.front()));
}

std::vector<std::unique_ptr<RenderedNode>> LazyList::take_records() {
  return std::exchange(records_, {});
}

void LazyList::put_records(std::vector<std::unique_ptr<RenderedNode>> records) {
  records_ = std::move(records);
  forget_sizes();
  relayout();
  updateGeometry();
}

void LazyList::discard(std::unique_ptr<RenderedNode> record) {
  if (!record || !record->widget) return;
  record->widget->hide();
  // Later: the widget may be the one whose click led here.
  record->widget->deleteLater();
}

std::size_t LazyList::build_wanted() {
  std::vector<std::size_t> first;
  for (std::size_t index = 0; index < std::min(kFirstRows, records_.size()); ++index) {
    if (!records_[index]) first.push_back(index);
  }
  // The last row too: Shift+Tab from what follows the list goes to it.
  if (records_.size() > kFirstRows && !records_.back()) first.push_back(records_.size() - 1);
  std::size_t built = build_rows(first, false);
  made_ = true;
  chain_last_row();
  check_view();
  return built;
}

QWidget* LazyList::row(std::size_t index) {
  if (index >= records_.size()) return nullptr;
  if (!records_[index]) build_rows({index}, true);
  return built_row(index);
}

QWidget* LazyList::built_row(std::size_t index) const {
  return index < records_.size() && records_[index] ? records_[index]->widget : nullptr;
}

int LazyList::index_of(const QObject* widget) const {
  for (std::size_t index = 0; index < records_.size(); ++index) {
    if (widget && built_row(index) == widget) return static_cast<int>(index);
  }
  return -1;
}

std::string_view LazyList::first_key() const {
  if (!records_.empty() && records_.front()) return subtree_key(*records_.front());
  return first_key_;
}

void LazyList::forget_sizes() {
  heights_.assign(records_.size(), -1);
  widest_ = {-1, -1};
}

// A row that changed its size posts no word of which it is; the rows the
// user can see, or is about to, are measured again, the rest when they
// come back into view.
void LazyList::forget_sizes_near_view() {
  const QRect seen = isVisible() ? seen_area() : QRect();
  if (seen.isEmpty() || tops_.size() != records_.size()) {
    forget_sizes();
    return;
  }
  const int reach = seen.height();
  for (std::size_t index = first_row_at(std::max(0, seen.top() - reach));
       index < heights_.size() && tops_[index] <= seen.bottom() + reach; ++index) {
    heights_[index] = -1;
  }
}

QSize LazyList::sizeHint() const {
  if (widest_.width() < 0) {
    int hinted = 0;
    int least = 0;
    for (std::size_t index = 0; index < records_.size(); ++index) {
      if (QWidget* row = built_row(index)) {
        hinted = std::max(hinted, row->sizeHint().width());
        least = std::max(least, row->minimumSizeHint().width());
      }
    }
    widest_ = {hinted, least};
  }
  return {widest_.width(), total_};
}

QSize LazyList::minimumSizeHint() const {
  const QSize hint = sizeHint();
  return {widest_.height(), hint.height()};
}

// The rows' heights at the list's own width answer for every width: a
// new width lays the list out again, and the layouts above then ask anew.
int LazyList::heightForWidth(int) const { return total_; }

void LazyList::relayout() {
  // Measuring a row polishes it; a list not shown yet leaves that to the
  // showing, as the widgets of a column do.
  if (!isVisible()) return;
  const int width = this->width();
  if (width != heights_width_ || heights_.size() != records_.size()) {
    heights_.assign(records_.size(), -1);
    heights_width_ = width;
  }
  tops_.resize(records_.size());
  int top = 0;
  int measured = 0;
  int built = 0;
  for (std::size_t index = 0; index < records_.size(); ++index) {
    tops_[index] = top;
    int height = estimate_;
    if (QWidget* row = built_row(index)) {
      if (heights_[index] < 0) heights_[index] = height_at(*row, width);
      height = heights_[index];
      if (row->geometry() != QRect(0, top, width, height)) row->setGeometry(0, top, width, height);
      measured += height;
      ++built;
    }
    top += height + spacing_;
  }
  total_ = records_.empty() ? 0 : top - spacing_;
  // Rows of one list are alike: the ones built tell the others' height.
  if (built > 0 && width > 0) estimate_ = std::max(1, (measured + built / 2) / built);
}

bool LazyList::event(QEvent* event) {
  // A row's content changed its size (the list has no layout to do this).
  if (event->type() == QEvent::LayoutRequest) {
    forget_sizes_near_view();
    relayout();
    updateGeometry();
  }
  return QWidget::event(event);
}

bool LazyList::eventFilter(QObject* watched, QEvent* event) {
  if (area_ && watched == area_->viewport() && event->type() == QEvent::Resize) check_view();
  return false;
}

void LazyList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
  check_view();
}

void LazyList::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  check_view();
}

void LazyList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  relayout();
  updateGeometry();
  check_view();
}

void LazyList::watch_scroll_area() {
  if (watched_) return;
  watched_ = true;
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(up->parentWidget());
    if (!area || area->viewport() != up) continue;
    area_ = area;
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { check_view(); });
    up->installEventFilter(this);
    return;
  }
}

QRect LazyList::seen_area() {
  if (!isVisible()) return {};
  watch_scroll_area();
  QWidget* port = area_ ? area_->viewport() : window();
  return QRect(mapFrom(port, QPoint(0, 0)), port->size()) & rect();
}

std::size_t LazyList::first_row_at(int y) const {
  const auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
  return after == tops_.begin() ? 0 : static_cast<std::size_t>(after - tops_.begin() - 1);
}

void LazyList::check_view() {
  if (building_ || records_.empty() || tops_.size() != records_.size()) return;
  const QRect seen = seen_area();
  if (seen.isEmpty()) return;
  std::vector<std::size_t> shown;
  for (std::size_t index = first_row_at(seen.top());
       index < records_.size() && tops_[index] <= seen.bottom(); ++index) {
    if (!records_[index]) shown.push_back(index);
  }
  build_rows(shown, true);
  if (around_pending_) return;
  around_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    around_pending_ = false;
    build_around_view();
  });
}

// A screenful below the view and one above it, nearest first, so that a
// row is usually built before it is scrolled to.
void LazyList::build_around_view() {
  const QRect seen = seen_area();
  if (seen.isEmpty() || tops_.size() != records_.size()) return;
  const int reach = seen.height();
  std::vector<std::size_t> wanted;
  for (std::size_t index = first_row_at(seen.bottom());
       index < records_.size() && tops_[index] <= seen.bottom() + reach; ++index) {
    if (!records_[index]) wanted.push_back(index);
  }
  const std::size_t highest = first_row_at(std::max(0, seen.top() - reach));
  for (std::size_t index = first_row_at(seen.top()); index-- > highest;) {
    if (!records_[index]) wanted.push_back(index);
  }
  if (wanted.empty()) return;
  const std::size_t built = build_rows(wanted, true, kSliceMs);
  if (built < wanted.size() && !around_pending_) {
    around_pending_ = true;
    QTimer::singleShot(0, this, [this] {
      around_pending_ = false;
      build_around_view();
    });
  }
}

std::size_t LazyList::build_rows(const std::vector<std::size_t>& indices, bool by_view,
                                 qint64 budget_ms) {
  if (indices.empty() || alive_.expired() || building_) return 0;
  building_ = true;
  // The row at the top of the view stays where the user sees it when rows
  // above it are built at a height other than the one they were given.
  const QRect seen = by_view ? seen_area() : QRect();
  const std::size_t anchor = seen.isEmpty() ? records_.size() : first_row_at(seen.top());
  const int anchor_top = anchor < tops_.size() ? tops_[anchor] : 0;
  bool above = false;
  QElapsedTimer clock;
  clock.start();
  std::size_t built = 0;
  for (const std::size_t index : indices) {
    if (index >= records_.size() || records_[index]) continue;
    QWidget* row = build_one(index);
    if (!row) continue;
    ++built;
    if (widest_.width() >= 0) {
      widest_ = {std::max(widest_.width(), row->sizeHint().width()),
                 std::max(widest_.height(), row->minimumSizeHint().width())};
    }
    above = above || index < anchor;
    if (made_) keep_out_of_chain(*row);
    if (by_view) {
      forget_appeared(*row);
      if (QWidget* first = built_row(0); first && first != row) name_row_buttons(row, first, this);
    }
    if (budget_ms >= 0 && clock.elapsed() >= budget_ms) break;
  }
  relayout();
  updateGeometry();
  building_ = false;
  if (above && area_ && anchor < tops_.size() && tops_[anchor] != anchor_top) {
    // The scroll range follows once the layouts above have heard of the
    // new height.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar* bar = area_->verticalScrollBar();
    bar->setValue(bar->value() + tops_[anchor] - anchor_top);
  }
  return built;
}

QWidget* LazyList::build_one(std::size_t index) {
  if (index >= sources_.size() || !sources_[index]) return nullptr;
  RenderedNode holder;
  QWidget* built = build(*sources_[index], Axis::Vertical, this, &holder);
  if (holder.children.empty()) return nullptr;
  records_[index] = std::move(holder.children.front());
  if (isVisible()) built->show();
  return built;
}

QWidget* build_list(const toolkit::List& list, QWidget* parent) {
  auto* widget = new LazyList(list.spacing, parent);
  widget->set_source(list);
  std::vector<std::unique_ptr<RenderedNode>> records(widget->source_count());
  widget->put_records(std::move(records));
  widget->build_wanted();
  return widget;
}

LazyList* as_lazy_list(QWidget* widget) { return dynamic_cast<LazyList*>(widget); }

}  // namespace toolkit_qt::detail
