// Bringing the widgets of one page in line with another must give what
// building the other page afresh gives: for every pair of preview states A
// and B, the widgets reconciled from A to B and those built for B agree in
// types, texts, ids, enabled states and values. Both the page's tree alone
// and the whole framed page (fixed and scrolling parts) are brought in line.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QWidget>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "preview/preview_root.h"
#include "preview/preview_states.h"
#include "reconcile.h"
#include "rendered_page.h"
#include "toolkit_qt/render.h"

namespace {

// The shown widgets a widget holds, in layout order where a layout places
// them, then any others in the order they were made.
std::vector<QWidget*> shown_children(QWidget& widget) {
  std::vector<QWidget*> ordered;
  std::set<QWidget*> seen;
  auto add = [&](QWidget* child) {
    if (child && !child->isWindow() && !child->isHidden() && seen.insert(child).second)
      ordered.push_back(child);
  };
  std::vector<QLayout*> layouts;
  if (widget.layout()) layouts.push_back(widget.layout());
  while (!layouts.empty()) {
    QLayout* layout = layouts.front();
    layouts.erase(layouts.begin());
    for (int index = 0; index < layout->count(); ++index) {
      QLayoutItem* item = layout->itemAt(index);
      if (item->widget()) add(item->widget());
      if (item->layout()) layouts.insert(layouts.begin(), item->layout());
    }
  }
  for (QObject* object : widget.children()) add(qobject_cast<QWidget*>(object));
  return ordered;
}

// One line per shown widget: what a user or a screen reader can tell.
void describe(QWidget& widget, const std::string& indent, std::string& out) {
  // Scroll bar ranges follow the layout, not the tree.
  if (qobject_cast<QScrollBar*>(&widget)) return;
  QString line = QString::fromLatin1(widget.metaObject()->className());
  if (!widget.objectName().isEmpty()) line += " #" + widget.objectName();
  if (!widget.isEnabled()) line += " disabled";
  if (!widget.accessibleName().isEmpty()) line += " name=" + widget.accessibleName();
  if (!widget.accessibleDescription().isEmpty())
    line += " description=" + widget.accessibleDescription();
  if (!widget.toolTip().isEmpty()) line += " tip=" + widget.toolTip();
  for (const QByteArray& property : widget.dynamicPropertyNames()) {
    // When a control appeared is a time, not something the tree says.
    if (property == "vantryAppearedMs") continue;
    line += " " + QString::fromLatin1(property) + "=" + widget.property(property).toString();
  }
  if (auto* label = qobject_cast<QLabel*>(&widget)) line += " text=" + label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    line += " text=" + button->text();
    if (button->isCheckable()) line += button->isChecked() ? " on" : " off";
  }
  if (auto* list = qobject_cast<QComboBox*>(&widget)) {
    for (int index = 0; index < list->count(); ++index) line += " [" + list->itemText(index) + "]";
    line += " chosen=" + QString::number(list->currentIndex());
  }
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(&widget)) line += " value=" + spin->text();
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) line += " value=" + edit->text();
  if (auto* bar = qobject_cast<QProgressBar*>(&widget)) {
    line += QStringLiteral(" progress=%1..%2:%3")
                .arg(bar->minimum())
                .arg(bar->maximum())
                .arg(bar->value());
  }
  out += indent + line.toStdString() + "\n";
  for (QWidget* child : shown_children(widget)) describe(*child, indent + "  ", out);
}

std::string described(QWidget& widget) {
  // Widgets a reconcile removed are deleted later; they are gone for the user now.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::string out;
  describe(widget, "", out);
  return out;
}

// The first line where two descriptions part, for a readable failure.
std::string first_difference(const std::string& got, const std::string& want) {
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  const std::size_t start = got.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = start == std::string::npos ? 0 : start + 1;
  return "reconciled: " + got.substr(from, got.find('\n', from) - from) +
         "\nfresh:      " + want.substr(from, want.find('\n', from) - from);
}

// Reconciles the page of state `from` into that of state `to` with `Record`
// (a tree or a framed page) and compares the outcome with `want`. Returns
// false when the record declined (the caller then builds afresh).
template <typename Record>
bool reconciled_equals(int from, int to, const std::string& want) {
  auto from_root = vantry::preview::build_preview_root(from, {});
  QWidget frame;
  Record record(toolkit_qt::page_of(*from_root), frame);
  auto to_root = vantry::preview::build_preview_root(to, {});
  toolkit_qt::detail::ReconcileCounts counts;
  if (!record.reconcile(toolkit_qt::page_of(*to_root), counts)) return false;
  const std::string got = described(frame);
  EXPECT_TRUE(got == want) << first_difference(got, want);
  return true;
}

template <typename Record>
std::string built_fresh(int state) {
  auto root = vantry::preview::build_preview_root(state, {});
  QWidget frame;
  Record record(toolkit_qt::page_of(*root), frame);
  return described(frame);
}

TEST(ReconcileStates, ReconcilingAnyStateIntoAnotherEqualsBuildingItFresh) {
  using toolkit_qt::detail::RenderedPage;
  using toolkit_qt::detail::RenderedTree;
  const auto& names = vantry::preview::state_names();
  std::set<int> states;
  for (const auto& name : names) states.insert(vantry::preview::state_number(name));
  std::size_t trees = 0;
  std::size_t pages = 0;
  for (const int b : states) {
    const std::string tree_want = built_fresh<RenderedTree>(b);
    const std::string page_want = built_fresh<RenderedPage>(b);
    for (const int a : states) {
      SCOPED_TRACE("state " + std::to_string(a) + " into " + std::to_string(b));
      // A record that declines is built afresh by the caller: nothing to compare.
      trees += reconciled_equals<RenderedTree>(a, b, tree_want) ? 1 : 0;
      const bool page = reconciled_equals<RenderedPage>(a, b, page_want);
      pages += page ? 1 : 0;
      if (a == b) {
        EXPECT_TRUE(page) << "a page must reconcile into itself";
      }
    }
  }
  const std::size_t pairs = states.size() * states.size();
  std::printf("%zu states, %zu pairs: %zu reconciled as trees, %zu as framed pages\n",
              states.size(), pairs, trees, pages);
  RecordProperty("pairs", static_cast<int>(pairs));
  RecordProperty("reconciled_trees", static_cast<int>(trees));
  RecordProperty("reconciled_pages", static_cast<int>(pages));
  EXPECT_GT(trees, states.size());  // at least each state into itself, and more
  EXPECT_GT(pages, states.size());
}

}  // namespace
