// A row of blocks stays side by side while its width holds them and stacks
// them when it does not, so a narrow window neither squeezes a block away
// nor scrolls sideways.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>
#include <QWidget>

#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit_qt/render.h"

namespace toolkit_qt {
namespace {

using namespace toolkit;

WidgetBox sized_card(const std::string& title, int width) {
  auto box = std::make_unique<Container>(card::surface(title, std::make_unique<Text>("Body")));
  box->size = width;
  return box;
}

// Lays the row out in a window of `width` and returns its cards' places.
std::vector<QRect> card_places(Row& row, int width) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(render_into(row, window));
  layout->addStretch(1);
  window.resize(width, 700);
  window.show();
  // A row that changes direction asks its parents for a new layout; a few
  // rounds of posted layout requests settle it.
  for (int round = 0; round < 4; ++round) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  std::vector<QRect> places;
  for (QFrame* frame : window.findChildren<QFrame*>()) {
    if (frame->property("vantryRole").toString() != "card") continue;
    places.emplace_back(frame->mapTo(&window, QPoint(0, 0)), frame->size());
  }
  return places;
}

TEST(ReflowRender, BlocksStackOnlyWhenTheRowCannotHoldThem) {
  struct Case {
    int width;
    bool stacked;
  };
  const Case cases[] = {{1000, false}, {600, false}, {400, true}, {280, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    Row row;
    row.push(sized_card("First", 260));
    row.push(sized_card("Second", 260));
    const auto places = card_places(row, c.width);
    ASSERT_EQ(places.size(), 2u);
    for (const QRect& place : places) {
      EXPECT_LE(place.right(), c.width - 1) << "a card reaches past the window";
      EXPECT_GE(place.width(), std::min(260, c.width)) << "a card was squeezed";
    }
    if (c.stacked) {
      EXPECT_GE(places[1].top(), places[0].bottom());
    } else {
      EXPECT_EQ(places[1].top(), places[0].top());
      EXPECT_GE(places[1].left(), places[0].right());
    }
  }
}

}  // namespace
}  // namespace toolkit_qt
