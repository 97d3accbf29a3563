/*
 * Checks the settable controls (NumberInput, Toggle, Dropdown and TextInput) as automation
 * resources and as targets of their set or choose operations. Each control lists one resource only
 * when it has an id. The action input carries the current value, and the action names one typed
 * parameter. Every payload is a JSON object naming the control. A payload for another control is
 * NotHandled, and a malformed or out-of-range one is Failed with a fixed message, leaving the
 * bound LocalState unchanged. An accepted value writes the state once and bumps its revision.
 */
#include <gtest/gtest.h>

#include "toolkit/controls.h"

namespace toolkit {
namespace {

using Kind = OperationOutcome::Kind;

// One row of a payload table: a label for failure output, the raw payload, the expected outcome
// kind and, for Failed rows, the expected message.
struct PayloadCase {
  const char* what;
  std::string payload;
  Kind kind;
  std::string message;  // for Failed
};

// Runs a table of payloads against one control and one operation type.
void expect_outcomes(Widget& control, const char* operation,
                     const std::vector<PayloadCase>& cases) {
  for (const auto& c : cases) {
    // Every case uses the same first argument, 1, and varies only the payload.
    const OperationOutcome outcome = control.handle_resource_operation(1, operation, c.payload);
    EXPECT_EQ(outcome.kind, c.kind) << c.what;
    if (c.kind == Kind::Failed) {
      // Messages are compared only for Failed rows, because the other kinds carry no expected
      // text.
      EXPECT_EQ(outcome.message, c.message) << c.what;
    }
  }
}

TEST(SettableControls, ResourcesCarryKindActionOperationAndCurrentValue) {
  auto copies = NumberInput::from_state(LocalState<double>::create(3));
  // with_id and with_range return the control, so the calls chain on one line.
  copies->with_id("vantry.print.copies").with_range(1, 99);
  copies->label = "Number of copies";
  auto sides = Toggle::from_state(LocalState<bool>::create(true), "Print on both sides");
  sides->id = "vantry.print.two-sided";
  Dropdown printer;
  printer.with_id("vantry.print.printer").set_value_options({{"office", "Office"}}, "office");
  printer.label = "Printer";

  struct Case {
    const Widget* control;
    // The expected resource id, kind and title, then the action name, operation type, input, and
    // the name and type of the single parameter.
    std::string id, kind, title, action, operation, input, parameter, type;
  };
  const std::vector<Case> cases = {
      {copies.get(), "orva.control:vantry.print.copies", "orva.control.number", "Number of copies",
       "set", "orva.ui.number.set", R"({"control":"vantry.print.copies","value":3.0})", "value",
       "number"},
      {sides.get(), "orva.control:vantry.print.two-sided", "orva.control.toggle",
       "Print on both sides", "set", "orva.ui.toggle.set",
       R"({"control":"vantry.print.two-sided","on":true})", "on", "boolean"},
      {&printer, "orva.control:vantry.print.printer", "orva.control.dropdown", "Printer", "choose",
       "orva.ui.dropdown.choose", R"({"control":"vantry.print.printer","value":"office"})", "value",
       "string"},
  };
  for (const auto& c : cases) {
    const auto resources = c.control->resources();
    ASSERT_EQ(resources.size(), 1u) << c.id;
    const Resource& resource = resources[0];
    EXPECT_EQ(resource.id, c.id);
    EXPECT_EQ(resource.kind, c.kind);
    EXPECT_EQ(resource.title, c.title);
    ASSERT_EQ(resource.actions.size(), 1u);
    const Action& action = resource.actions[0];
    EXPECT_EQ(action.name, c.action);
    // All three controls list execution kind 1, the same kind a button with a handler lists.
    EXPECT_EQ(action.execution_kind, 1);
    EXPECT_EQ(action.operation_type, c.operation);
    EXPECT_EQ(action.input, c.input);
    ASSERT_EQ(action.parameters.size(), 1u);
    EXPECT_EQ(action.parameters[0].name, c.parameter);
    EXPECT_EQ(action.parameters[0].type, c.type);
  }
}

TEST(NumberInput, FractionsOnlyWhereTheRangeHasThem) {
  auto whole = NumberInput::from_state(LocalState<double>::create(1));
  whole->with_range(1, 99);
  // Both range ends, 1 and 99, are whole, so the control accepts only whole numbers and set(2.5)
  // returns false.
  EXPECT_TRUE(whole->whole_numbers());
  EXPECT_FALSE(whole->set(2.5));
  EXPECT_TRUE(whole->set(3));
  auto scale = NumberInput::from_state(LocalState<double>::create(1));
  scale->with_range(0.5, 2);
  // The range end 0.5 has a fraction, so fractional values such as 1.25 are accepted.
  EXPECT_FALSE(scale->whole_numbers());
  EXPECT_TRUE(scale->set(1.25));
  EXPECT_EQ(scale->state->get(), 1.25);
}

// A control with no id lists no resource.
TEST(SettableControls, OnlyControlsWithAnIdOfferAResource) {
  auto copies = NumberInput::from_state(LocalState<double>::create(1));
  auto sides = Toggle::from_state(LocalState<bool>::create(false), "Print on both sides");
  Dropdown printer;
  EXPECT_TRUE(copies->resources().empty());
  EXPECT_TRUE(sides->resources().empty());
  EXPECT_TRUE(printer.resources().empty());
  EXPECT_EQ(
      sides->handle_resource_operation(1, kToggleSetOperation, R"({"control":"","on":true})").kind,
      Kind::NotHandled);
  EXPECT_FALSE(sides->state->get());
}

TEST(NumberInput, SetWritesTheStateWithinTheRange) {
  auto state = LocalState<double>::create(1);
  auto copies = NumberInput::from_state(state);
  copies->with_id("copies").with_range(1, 99);
  // Only the first row is Handled, and every other row must leave the state as that row set it.
  expect_outcomes(
      *copies, kNumberSetOperation,
      {
          {"a whole number", R"({"control":"copies","value":4})", Kind::Handled, ""},
          // The field shows no decimals: 2.5 would show as 3 and print 2.
          {"a fraction", R"({"control":"copies","value":2.5})", Kind::Failed,
           "value must be a whole number"},
          {"another control", R"({"control":"other","value":7})", Kind::NotHandled, ""},
          {"above the range", R"({"control":"copies","value":150})", Kind::Failed,
           "number out of range"},
          {"below the range", R"({"control":"copies","value":0})", Kind::Failed,
           "number out of range"},
          {"a string", R"({"control":"copies","value":"4"})", Kind::Failed,
           "value must be a number"},
          {"no value", R"({"control":"copies"})", Kind::Failed, "control payload has no \"value\""},
          {"not JSON", "{\"control\":", Kind::Failed, "control payload must be a JSON object"},
          {"not an object", "[1,2]", Kind::Failed, "control payload must be a JSON object"},
          {"no control", R"({"value":4})", Kind::Failed, "control payload needs a \"control\" id"},
          {"bad UTF-8", "{\"control\":\"copies\xff\",\"value\":4}", Kind::Failed,
           "control payload must be a JSON object"},
      });
  // The single accepted value, 4, is the only write, so the revision is 1. The Failed and
  // NotHandled rows wrote nothing.
  EXPECT_EQ(state->get(), 4);
  EXPECT_EQ(state->revision(), 1u);
  // A payload in toggle form sent to the number control is NotHandled because the operation type
  // differs.
  EXPECT_EQ(
      copies->handle_resource_operation(1, kToggleSetOperation, R"({"control":"copies","on":true})")
          .kind,
      Kind::NotHandled);
}

TEST(NumberInput, ARefusedPublicationFails) {
  auto state = LocalState<double>::create(1);
  // authorize_publication returning false refuses the write.
  state->authorize_publication = [] { return false; };
  auto copies = NumberInput::from_state(state);
  copies->with_id("copies").with_range(1, 99);
  // A refused write turns an otherwise valid value into Failed with "the number was not accepted".
  expect_outcomes(*copies, kNumberSetOperation,
                  {{"refused", R"({"control":"copies","value":4})", Kind::Failed,
                    "the number was not accepted"}});
  // The state keeps its starting value of 1.
  EXPECT_EQ(state->get(), 1.0);
}

TEST(Toggle, SetSwitchesTheBoundState) {
  auto state = LocalState<bool>::create(false);
  auto sides = Toggle::from_state(state, "Print on both sides");
  sides->id = "sides";
  expect_outcomes(
      *sides, kToggleSetOperation,
      {
          {"on", R"({"control":"sides","on":true})", Kind::Handled, ""},
          {"a number", R"({"control":"sides","on":1})", Kind::Failed, "on must be true or false"},
          {"a word", R"({"control":"sides","on":"on"})", Kind::Failed, "on must be true or false"},
          {"missing", R"({"control":"sides"})", Kind::Failed, "control payload has no \"on\""},
          {"another control", R"({"control":"other","on":false})", Kind::NotHandled, ""},
      });
  EXPECT_TRUE(state->get());
  // One accepted "on" gives one write and revision 1.
  EXPECT_EQ(state->revision(), 1u);
}

TEST(Dropdown, ChooseActsAsAClickOnAnOption) {
  auto state = LocalState<std::string>::create("");
  std::vector<std::string> changes;
  Dropdown printer;
  // The options are given with no initial value, and the state is bound separately with
  // publish_local_state.
  printer.with_id("printer").set_value_options({{"office", "Office"}, {"photo", "Photo"}},
                                               std::nullopt);
  printer.publish_local_state(state);
  printer.on_change = [&](const std::string& value) { changes.push_back(value); };
  expect_outcomes(
      printer, kDropdownChooseOperation,
      {
          {"an option", R"({"control":"printer","value":"photo"})", Kind::Handled, ""},
          {"not an option", R"({"control":"printer","value":"garage"})", Kind::Failed,
           "no such option"},
          {"a number", R"({"control":"printer","value":3})", Kind::Failed,
           "value must be a string"},
          {"another control", R"({"control":"other","value":"office"})", Kind::NotHandled, ""},
      });
  // Only "photo" was accepted, so the state holds it and on_change fired exactly once. Rejected
  // values do not call on_change.
  EXPECT_EQ(state->get(), "photo");
  EXPECT_EQ(changes, std::vector<std::string>{"photo"});
}

TEST(TextInput, SetTypesTheTextAndCommitsIt) {
  auto state = LocalState<std::string>::create("");
  std::vector<std::string> commits;
  auto pages = TextInput::from_state(state);
  pages->with_id("pages");
  pages->on_commit = [&](const std::string& text) { commits.push_back(text); };
  expect_outcomes(
      *pages, kTextSetOperation,
      {
          {"a text", R"({"control":"pages","value":"1-3, 7"})", Kind::Handled, ""},
          {"escaped", R"({"control":"pages","value":"50%25"})", Kind::Handled, ""},
          {"a number", R"({"control":"pages","value":3})", Kind::Failed, "value must be a string"},
          {"broken escape", R"({"control":"pages","value":"%zz"})", Kind::Failed,
           "value is not in the automation form"},
          {"another control", R"({"control":"other","value":"2"})", Kind::NotHandled, ""},
      });
  EXPECT_EQ(state->get(), "50%");
  // Each accepted set both writes the state and calls on_commit with the decoded text, in order.
  EXPECT_EQ(commits, (std::vector<std::string>{"1-3, 7", "50%"}));
  // With an id set, the text input lists one resource.
  ASSERT_EQ(pages->resources().size(), 1u);
}

}  // namespace
}  // namespace toolkit
