// Buttons that share a label are told apart by their card's title.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "accessible_names.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit_qt/render.h"

namespace toolkit_qt {
namespace {

using namespace toolkit;

std::unique_ptr<Button> button(const std::string& id, const std::string& label) {
  return std::make_unique<Button>(id, label);
}

// A card that starts with its name as a heading, as a printer card does.
WidgetBox printer_card(const std::string& name) {
  auto column = std::make_unique<Column>();
  column->push(std::make_unique<Text>(name, 18, TextStyle::Heading));
  column->push(button("demo.open." + name, "Open"));
  return std::make_unique<Card>(std::move(column));
}

TEST(AccessibleNames, SharedLabelsAddTheCardsTitle) {
  auto page = std::make_unique<Column>();
  page->push(printer_card("Office Laser"));
  page->push(printer_card("Studio_printer_on_the_second_floor_near_the_window"));
  page->push(card::surface("Report.pdf", std::make_unique<Text>("Printing"),
                           button("demo.cancel", "Cancel")));
  page->push(card::surface("Labels.pdf", std::make_unique<Text>("Waiting"),
                           button("demo.cancel", "Cancel")));
  auto labelled = button("demo.own", "Cancel");
  labelled->accessible_label = "Cancel scanning";
  page->push(std::move(labelled));
  page->push(card::surface("Scan", std::make_unique<Text>("Ready"), button("demo.scan", "Start")));

  const auto content = render(*page);
  detail::name_shared_buttons(content.get());
  struct Case {
    int index;  // among the page's buttons, in order
    const char* name;
  };
  const Case cases[] = {
      {0, "Open, Office Laser"},
      {1, "Open, Studio_printer_on_the_second_floor_near_the_window"},
      {2, "Cancel, Report.pdf"},
      {3, "Cancel, Labels.pdf"},
      {4, "Cancel scanning"},  // its own accessible label stays
      {5, "Start"},            // a label no other button has
  };
  const auto buttons = content->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 6);
  for (const Case& c : cases) EXPECT_EQ(buttons[c.index]->accessibleName().toStdString(), c.name);
}

}  // namespace
}  // namespace toolkit_qt
