/*
 * Tests RenderedTree::reconcile, which brings widgets rendered from one toolkit tree in line with
 * a newer tree. Unchanged widgets are kept, changed text is set in place, new or
 * differently-kinded nodes are built and dropped ones deleted, with ReconcileCounts tallying
 * built, removed and touched nodes. WidgetCounter tallies widgets created while it lives, so
 * `created` shows how many widgets a reconcile made. The fixture renders the office page once and
 * each test reconciles variants against it. A tree whose top differs returns false.
 */
#include "reconcile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "widget_counter.h"

namespace toolkit_qt::detail {
namespace {

using namespace toolkit;

struct Printer {
  std::string name;
  std::string status;
};

using Pressed = std::function<void(const std::string&)>;

// Each card is a Column of heading, 8 px gap, status and an "Open" button whose id embeds the
// printer's name, which is how open_button finds a card.
WidgetBox printer_card(const Printer& printer, const Pressed& pressed) {
  auto column = std::make_unique<Column>();
  column->push(std::make_unique<Text>(printer.name, 18, TextStyle::Heading));
  column->push(gap(8));
  column->push(std::make_unique<Text>(printer.status));
  auto open = std::make_unique<Button>("device.open." + printer.name, "Open");
  // The name is copied into the handler so it outlives `printer`.
  open->on_action([pressed, name = printer.name] { pressed(name); });
  column->push(std::move(open));
  return std::make_unique<Card>(std::move(column));
}

WidgetBox printers_page(const std::vector<Printer>& printers, const Pressed& pressed) {
  auto cards = std::make_unique<Column>();
  for (const Printer& printer : printers) cards->push(printer_card(printer, pressed));
  auto page = std::make_unique<Column>();
  page->push(std::make_unique<Text>("Your printers", 24, TextStyle::Heading));
  page->push(gap(12));
  page->push(std::move(cards));
  return std::make_unique<Scrollable>(std::move(page));
}

// Photo Inkjet is second, the card the tests change or remove.
const std::vector<Printer> kOffice = {
    {"Office Laser", "Ready"}, {"Photo Inkjet", "Printing"}, {"Hall Copier", "Out of paper"}};

QPushButton* open_button(QWidget& frame, const std::string& name) {
  return frame.findChild<QPushButton*>(QString::fromStdString("device.open." + name));
}

// The printers whose cards the page shows, in layout order.
std::vector<std::string> shown_printers(QWidget& frame, const std::string& any_shown) {
  // The button's parent is the card's body widget, and that widget's parent is the card. The
  // card's own parent carries the layout holding all the cards.
  QWidget* card = open_button(frame, any_shown)->parentWidget()->parentWidget();
  QLayout* cards = card->parentWidget()->layout();
  std::vector<std::string> names;
  for (int index = 0; index < cards->count(); ++index) {
    QWidget* item = cards->itemAt(index)->widget();
    // Layout items without a widget, and hidden widgets, are skipped, so only shown cards are
    // listed.
    if (!item || item->isHidden()) continue;
    auto* button = item->findChild<QPushButton*>();
    names.push_back(button->objectName().mid(12).toStdString());  // after "device.open."
  }
  return names;
}

struct Reconcile : ::testing::Test {
  // `presses` and `record` are declared before `page` and `tree`, so the handler exists when the
  // first page is built and rendered.
  Reconcile() : page(printers_page(kOffice, record)), tree(*page, frame) {}

  // Brings the rendered tree in line with a page of these printers and
  // counts the widgets that made.
  bool show(const std::vector<Printer>& printers) {
    page = printers_page(printers, record);
    testing::WidgetCounter counter;
    // The counts are reset so each call reports only its own reconcile.
    counts = {};
    const bool kept = tree.reconcile(*page, counts);
    // Only widgets made during this reconcile are counted.
    created = counter.count;
    return kept;
  }

  std::vector<std::string> presses;
  Pressed record = [this](const std::string& name) { presses.push_back(name); };
  QWidget frame;
  WidgetBox page;
  RenderedTree tree;
  ReconcileCounts counts;
  // Stays -1 until show has run.
  int created = -1;
};

TEST_F(Reconcile, TheSameTreeCreatesAndTouchesNothing) {
  QWidget* top = tree.widget();
  ASSERT_TRUE(show(kOffice));
  EXPECT_EQ(created, 0);
  EXPECT_EQ(counts.built, 0u);
  EXPECT_EQ(counts.removed, 0u);
  EXPECT_EQ(counts.touched, 0u);
  EXPECT_EQ(tree.widget(), top);
}

TEST_F(Reconcile, AChangedLabelTouchesOneWidgetInPlace) {
  QLabel* status = nullptr;
  for (QLabel* label : frame.findChildren<QLabel*>()) {
    if (label->text() == "Printing") status = label;
  }
  ASSERT_NE(status, nullptr);
  auto changed = kOffice;
  changed[1].status = "Ready";
  ASSERT_TRUE(show(changed));
  EXPECT_EQ(created, 0);
  EXPECT_EQ(counts.built, 0u);
  EXPECT_EQ(counts.touched, 1u);
  EXPECT_EQ(status->text(), "Ready");
}

// One card is first rendered alone into a separate frame to learn how many widgets a card takes,
// so each insert can be checked to make exactly that many.
TEST_F(Reconcile, AnInsertedCardIsTheOnlySubtreeBuilt) {
  QWidget lone;
  int one_card = 0;
  {
    testing::WidgetCounter counter;
    auto card = printer_card({"Lab Printer", "Ready"}, record);
    RenderedTree built(*card, lone);
    one_card = counter.count;
  }
  // The new card goes in at the front, the middle and the end.
  const std::vector<std::vector<Printer>> cases = {
      {{"Lab Printer", "Ready"}, kOffice[0], kOffice[1], kOffice[2]},
      {kOffice[0], {"Lab Printer", "Ready"}, kOffice[1], kOffice[2]},
      {kOffice[0], kOffice[1], kOffice[2], {"Lab Printer", "Ready"}},
  };
  for (const auto& printers : cases) {
    // Each case starts back at the office page, so an earlier case's widgets don't change the
    // counts.
    ASSERT_TRUE(show(kOffice));
    QPushButton* kept = open_button(frame, "Photo Inkjet");
    ASSERT_TRUE(show(printers));
    EXPECT_EQ(counts.built, 1u);
    EXPECT_EQ(counts.removed, 0u);
    EXPECT_EQ(counts.touched, 0u);
    EXPECT_EQ(created, one_card);
    // Photo Inkjet's button stays the same object wherever the new card lands.
    EXPECT_EQ(open_button(frame, "Photo Inkjet"), kept);
    std::vector<std::string> expected;
    for (const Printer& printer : printers) expected.push_back(printer.name);
    EXPECT_EQ(shown_printers(frame, "Office Laser"), expected);
    ASSERT_TRUE(show(kOffice));  // and out again
    // Taking the card out again deletes only it and creates nothing.
    EXPECT_EQ(counts.removed, 1u);
    EXPECT_EQ(created, 0);
  }
}

TEST_F(Reconcile, ARemovedCardIsDeletedAndTheOthersKept) {
  // Deletion is deferred, so the QPointer only becomes null once DeferredDelete events are sent.
  QPointer<QPushButton> removed = open_button(frame, "Photo Inkjet");
  QPushButton* kept = open_button(frame, "Hall Copier");
  ASSERT_TRUE(show({kOffice[0], kOffice[2]}));
  EXPECT_EQ(counts.removed, 1u);
  EXPECT_EQ(counts.built, 0u);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(open_button(frame, "Hall Copier"), kept);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(removed.isNull());
  EXPECT_EQ(shown_printers(frame, "Office Laser"),
            (std::vector<std::string>{"Office Laser", "Hall Copier"}));
}

TEST_F(Reconcile, AKeptButtonPressesWithTheNewTreesHandler) {
  QPushButton* button = open_button(frame, "Office Laser");
  std::vector<std::string> old_presses;
  page = printers_page(kOffice, [&](const std::string& name) { old_presses.push_back(name); });
  // This reconcile gives the kept button the old_presses handler. The show below swaps in the
  // fixture's handler with nothing else changed.
  ASSERT_TRUE(tree.reconcile(*page, counts));
  ASSERT_TRUE(show(kOffice));  // a page with the fixture's handlers
  ASSERT_EQ(open_button(frame, "Office Laser"), button);
  button->click();
  // The click reaches only the latest tree's handler.
  EXPECT_EQ(presses, std::vector<std::string>{"Office Laser"});
  EXPECT_TRUE(old_presses.empty());
}

TEST_F(Reconcile, AnotherKindOfWidgetIsBuiltInPlaceOfTheOld) {
  // The status text becomes a button: only that one is replaced.
  auto tree_with_button = printers_page(kOffice, record);
  // The casts follow printers_page. The Scrollable's child is the page Column, whose items[2]
  // (after heading and gap) is the cards Column. cards.items[1] is Photo Inkjet, and items[2] of
  // its body is the status text.
  auto& scroll = static_cast<Scrollable&>(*tree_with_button);
  auto& cards = static_cast<Column&>(*static_cast<Column&>(*scroll.child).items[2]);
  auto& card = static_cast<Card&>(*cards.items[1]);
  static_cast<Column&>(*card.body).items[2] = std::make_unique<Button>("retry", "Retry");
  page = std::move(tree_with_button);
  testing::WidgetCounter counter;
  counts = {};
  ASSERT_TRUE(tree.reconcile(*page, counts));
  EXPECT_EQ(counts.built, 1u);
  EXPECT_EQ(counts.removed, 1u);
  // Only the Retry button is created; the old status label is the one removed.
  EXPECT_EQ(counter.count, 1);
  QPushButton* retry = frame.findChild<QPushButton*>("retry");
  ASSERT_NE(retry, nullptr);
  QBoxLayout* column = qobject_cast<QBoxLayout*>(retry->parentWidget()->layout());
  ASSERT_NE(column, nullptr);
  // Retry takes the status text's place, ahead of the Open button in the same column.
  EXPECT_LT(column->indexOf(retry), column->indexOf(open_button(frame, "Photo Inkjet")));
}

TEST_F(Reconcile, ADifferentTopIsLeftToTheCaller) {
  Text other("Loading");
  // A Text top where the tree holds a Scrollable can't be reconciled, and false leaves rebuilding
  // to the caller.
  EXPECT_FALSE(tree.reconcile(other, counts));
}

}  // namespace
}  // namespace toolkit_qt::detail
