/*
 * Checks that a Button and a ToggleGroup show up as automation resources and react to resource
 * operations. Each control's id is listed with an "orva.control:" prefix and its label as the
 * title. The one action carries the operation type and the JSON input that would trigger it. The
 * inspect helpers find and press buttons by id and zero-based occurrence in tree order, and an id
 * holding a byte that is not UTF-8 is percent-escaped in the listed input.
 */
#include "toolkit/controls.h"

#include <gtest/gtest.h>

#include "toolkit/inspect.h"
#include "toolkit/layout.h"

namespace toolkit {
namespace {

TEST(Button, ControlResourceCarriesIdLabelAndKind) {
  Button with_action("vantry.refresh", "Refresh");
  with_action.on_action([] {});
  Button without_action("vantry.help", "Connection help");

  // Each button offers exactly one resource, and its one action is "invoke".
  auto resource = with_action.resources().at(0);
  EXPECT_EQ(resource.id, "orva.control:vantry.refresh");
  EXPECT_EQ(resource.kind, "orva.control");
  EXPECT_EQ(resource.title, "Refresh");
  ASSERT_EQ(resource.actions.size(), 1u);
  EXPECT_EQ(resource.actions[0].name, "invoke");
  // A button with an on_action handler lists execution kind 1, and the one without a handler lists
  // kind 2.
  EXPECT_EQ(resource.actions[0].execution_kind, 1);
  EXPECT_EQ(resource.actions[0].operation_type, "orva.ui.control.invoke");
  // The action input is the button id written as a JSON string, the same payload that invokes it.
  EXPECT_EQ(resource.actions[0].input, "\"vantry.refresh\"");
  EXPECT_EQ(without_action.resources().at(0).actions[0].execution_kind, 2);
}

TEST(Button, InvokePressesOnlyForItsOwnId) {
  int presses = 0;
  Button button("vantry.queue", "Open queue");
  button.on_action([&] { ++presses; });
  // The operation is Handled only when both the operation type and the id in the payload match
  // this button. A matching type with another id, or a matching id with another type, is
  // NotHandled and does not press.
  EXPECT_EQ(button.handle_resource_operation(1, kControlInvokeOperation, "\"vantry.queue\"").kind,
            OperationOutcome::Kind::Handled);
  EXPECT_EQ(button.handle_resource_operation(1, kControlInvokeOperation, "\"vantry.other\"").kind,
            OperationOutcome::Kind::NotHandled);
  EXPECT_EQ(button.handle_resource_operation(1, "vantry.operation", "\"vantry.queue\"").kind,
            OperationOutcome::Kind::NotHandled);
  EXPECT_EQ(presses, 1);
}

TEST(ToggleGroup, SelectWritesTheBoundState) {
  // The group starts with the second of its three options selected.
  auto state = LocalState<std::size_t>::create(1);
  ToggleGroup group("vantry.scan.color.select", {"Colour", "Grey", "Text"}, state);
  auto resource = group.resources().at(0);
  EXPECT_EQ(resource.kind, "orva.control.segmented");
  // The listed input shows the payload form with index 0 as the example.
  EXPECT_EQ(resource.actions[0].input, R"({"control":"vantry.scan.color.select","index":0})");

  EXPECT_EQ(group
                .handle_resource_operation(1, kSegmentedSelectOperation,
                                           R"({"control":"vantry.scan.color.select","index":2})")
                .kind,
            OperationOutcome::Kind::Handled);
  EXPECT_EQ(state->get(), 2u);
  // One accepted select means one write to the state, so the revision goes from 0 to 1.
  EXPECT_EQ(state->revision(), 1u);
  // Index 3 is past the three options, so the request is Failed and the state keeps 2.
  EXPECT_EQ(group
                .handle_resource_operation(1, kSegmentedSelectOperation,
                                           R"({"control":"vantry.scan.color.select","index":3})")
                .kind,
            OperationOutcome::Kind::Failed);
  EXPECT_EQ(state->get(), 2u);
}

TEST(Inspect, FindsControlsInTreeOrderAndPressesThem) {
  int first = 0;
  int second = 0;
  auto column = std::make_unique<Column>();
  auto a = std::make_unique<Button>("vantry.job.cancel", "Cancel");
  a->on_action([&] { ++first; });
  auto b = std::make_unique<Button>("vantry.job.cancel", "Confirm cancel");
  b->on_action([&] { ++second; });
  column->push(std::move(a));
  // The gap is not a button, so the two "vantry.job.cancel" buttons are occurrences 0 and 1.
  column->push(gap(10));
  column->push(std::move(b));

  // Occurrence 1 is the second matching button in tree order.
  EXPECT_EQ(find_button(*column, "vantry.job.cancel", 1)->label, "Confirm cancel");
  EXPECT_TRUE(press(*column, "vantry.job.cancel", 1));
  // There is no occurrence 2, so press returns false and neither handler runs.
  EXPECT_FALSE(press(*column, "vantry.job.cancel", 2));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The flag is set after these steps, and reading it once clears it.
  EXPECT_TRUE(column->take_structure_dirty());
  EXPECT_FALSE(column->take_structure_dirty());
}

}  // namespace
}  // namespace toolkit

namespace toolkit {
namespace {

// A control named after a device whose name is not UTF-8 still lists, in
// the form that brings the same bytes back.
TEST(ControlResources, InvalidUtf8IdsAreWrittenWithoutThrowing) {
  // The id ends in a raw byte that is not valid UTF-8.
  Button button("vantry.device.open.Caf\xe9", "Open");
  button.on_action([] {});
  const auto resources = button.resources();
  ASSERT_EQ(resources.size(), 1u);
  // That byte is written as %E9 in the listed input, the form that automation sends back to reach
  // this control.
  EXPECT_EQ(resources[0].actions[0].input, "\"vantry.device.open.Caf%E9\"");
}

}  // namespace
}  // namespace toolkit
