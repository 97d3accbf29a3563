#pragma once

#include "toolkit/widget.h"

namespace vantry {

// A card of the dashboard and its sibling pages: a plain wrapper that gives
// its one child a name of its own in the tree.
class DashboardCard final : public toolkit::Widget {
 public:
  explicit DashboardCard(toolkit::WidgetBox content) : child(std::move(content)) {}
  std::vector<toolkit::Widget*> children() override { return {child.get()}; }
  std::string_view type_name() const override { return "DashboardCard"; }

  toolkit::WidgetBox child;
};

}  // namespace vantry
