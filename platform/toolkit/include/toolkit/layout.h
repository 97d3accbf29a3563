#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/widget.h"

namespace toolkit {

// Base of widgets that hold a list of children.
class Parent : public Widget {
 public:
  std::vector<Widget*> children() override;
  std::vector<WidgetBox> items;
};

// Children stacked top to bottom.
class Column final : public Parent {
 public:
  Column& push(WidgetBox child) {
    items.push_back(std::move(child));
    return *this;
  }
  std::string_view type_name() const override { return "Column"; }
  int spacing = 0;
};

// Children side by side.
class Row final : public Parent {
 public:
  Row& push(WidgetBox child) {
    items.push_back(std::move(child));
    return *this;
  }
  std::string_view type_name() const override { return "Row"; }
  int spacing = 12;
};

// Rows of a long list stacked top to bottom, `spacing` apart. The backend
// builds a row only when it comes into view (the first screenful at once),
// so a list of hundreds of rows costs about what a screenful costs; what
// reads the tree (automation, inspection) sees every row.
class List final : public Parent {
 public:
  List& push(WidgetBox child) {
    items.push_back(std::move(child));
    return *this;
  }
  std::string_view type_name() const override { return "List"; }
  int spacing = 6;
  // Lets the backend, which builds rows after the tree was handed to it,
  // tell whether this list still exists: the tree is replaced whole.
  std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};

// A box around at most one child; `size` is a width setting (the widest the
// content may be) and `height` a fixed height.
class Container final : public Widget {
 public:
  Container() = default;
  explicit Container(WidgetBox content) : child(std::move(content)) {}
  Container& with_child(WidgetBox content) {
    child = std::move(content);
    return *this;
  }
  std::vector<Widget*> children() override;
  std::string_view type_name() const override { return "Container"; }

  WidgetBox child;
  int size = 0;       // 0: no width setting
  int height = 0;     // 0: as high as the content
  int max_width = 0;  // 0: unlimited
};

// A scrolling area around one child.
class Scrollable final : public Widget {
 public:
  Scrollable() = default;
  explicit Scrollable(WidgetBox content) : child(std::move(content)) {}
  Scrollable& with_child(WidgetBox content) {
    child = std::move(content);
    return *this;
  }
  std::vector<Widget*> children() override;
  std::string_view type_name() const override { return "Scrollable"; }
  WidgetBox child;
};

// Fixed empty space between the items of a column.
class Gap final : public Widget {
 public:
  explicit Gap(int gap_height) : height(gap_height) {}
  std::string_view type_name() const override { return "Gap"; }
  int height = 0;
};

// Space that grows to fill what the siblings leave.
class Spacer final : public Widget {
 public:
  std::string_view type_name() const override { return "Spacer"; }
};

// A thin line between sections.
class Divider final : public Widget {
 public:
  std::string_view type_name() const override { return "Divider"; }
};

// A rounded panel, the toolkit's card surface. A plain card holds one child;
// a titled card (made by `card::surface`) has a title, a body and an optional
// action widget. Pages make every card through this type, so the backend
// never has to guess which of their widgets look like cards.
class Card final : public Widget {
 public:
  Card() = default;
  explicit Card(WidgetBox content) : body(std::move(content)) {}
  std::vector<Widget*> children() override;
  std::string_view type_name() const override { return "Card"; }

  std::string title;  // empty for a plain card
  WidgetBox body;
  WidgetBox action;
  // A row in a long list: closer edges, so two lines of text and a button
  // make a row about 60 px high.
  bool compact = false;
};

namespace card {
WidgetBox surface(std::string title, WidgetBox body, WidgetBox action = nullptr);
}  // namespace card

// Cards laid out in a grid of equal columns.
class CardGrid final : public Parent {
 public:
  CardGrid& push(WidgetBox child) {
    items.push_back(std::move(child));
    return *this;
  }
  std::string_view type_name() const override { return "CardGrid"; }
  int columns = 2;
};

// Returns a vertical gap of the given height.
WidgetBox gap(int height);

}  // namespace toolkit
