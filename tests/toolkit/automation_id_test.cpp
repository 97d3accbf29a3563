// Ids made from device and queue names travel through automation as UTF-8
// and come back as the same bytes, whatever the name holds.
#include "toolkit/automation_id.h"

#include <gtest/gtest.h>

#include "toolkit/controls.h"
#include "toolkit/inspect.h"
#include "toolkit/layout.h"

namespace toolkit {
namespace {

using Kind = OperationOutcome::Kind;

TEST(AutomationId, EncodesInvalidBytesAndPercentOnly) {
  struct Case {
    std::string raw;
    std::string encoded;
  };
  // Valid UTF-8 and NUL pass through unchanged and '%' becomes %25. Each byte outside a valid
  // UTF-8 sequence becomes '%' and two upper-case hex digits, including truncated, overlong and
  // surrogate sequences.
  const Case cases[] = {
      {"", ""},
      {"Office_Laser", "Office_Laser"},
      {"Caf\xc3\xa9 \xe2\x82\xac", "Caf\xc3\xa9 \xe2\x82\xac"},  // valid UTF-8 stays
      {"Caf\xe9", "Caf%E9"},                                     // Latin-1
      {"50%", "50%25"},
      {"%E9", "%25E9"},  // a name that looks encoded is not mistaken for one
      {"\xff\xfe", "%FF%FE"},
      {"\xe2\x82", "%E2%82"},         // truncated sequence
      {"\xc0\xaf", "%C0%AF"},         // overlong "/"
      {"\xed\xa0\x80", "%ED%A0%80"},  // surrogate
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  // Each case is checked in both directions, so decoding must invert the encoding exactly.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoded);
    EXPECT_EQ(encode_automation_id(c.raw), c.encoded);
    EXPECT_EQ(decode_automation_id(c.encoded), c.raw);
  }
}

TEST(AutomationId, DecodingRefusesABrokenEscapeAndAcceptsEitherCase) {
  // A '%' must be followed by two hex digits: "a%4" ends after one, and "%e%" has '%' where its
  // second digit should be.
  for (const char* broken : {"%", "a%", "a%4", "%G1", "%e%"}) {
    EXPECT_FALSE(decode_automation_id(broken).has_value()) << broken;
  }
  EXPECT_EQ(decode_automation_id("Caf%e9"), "Caf\xe9");
}

TEST(AutomationId, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // One string holding every byte value in order mixes ASCII with lone continuation bytes and lead
  // bytes that lack their followers.
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  EXPECT_EQ(decode_automation_id(encode_automation_id(all)), all);
}

// The ids a client reads are the ids it can act with.
TEST(AutomationId, ControlsNamedAfterLatin1QueuesAnswerTheirListedInput) {
  int presses = 0;
  Button button("vantry.device.open.Caf\xe9", "Open");
  button.on_action([&] { ++presses; });
  // Pressing with the first listed action's own operation and input shows that the form a client
  // reads is the form it can act with.
  const Action press = button.resources().at(0).actions.at(0);
  EXPECT_EQ(button.resources()[0].id, "orva.control:vantry.device.open.Caf%E9");
  EXPECT_EQ(button.handle_resource_operation(1, press.operation_type, press.input).kind,
            Kind::Handled);
  EXPECT_EQ(presses, 1);

  std::vector<std::string> chosen;
  Dropdown printer;
  printer.with_id("vantry.print.printer")
      .set_value_options({{"Caf\xe9", "Caf"}, {"50%", "Half"}}, std::nullopt);
  printer.on_change = [&](const std::string& value) { chosen.push_back(value); };
  // Clients send values in their encoded form, and on_change receives the raw option values.
  for (const char* shown : {"Caf%E9", "50%25"}) {
    const std::string payload =
        std::string(R"({"control":"vantry.print.printer","value":")") + shown + "\"}";
    EXPECT_EQ(printer.handle_resource_operation(1, kDropdownChooseOperation, payload).kind,
              Kind::Handled)
        << shown;
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"Caf\xe9", "50%"}));
  // The raw "50%" is a broken escape in the encoded form, so this choice is refused.
  const std::string raw_value = R"({"control":"vantry.print.printer","value":"50%"})";
  EXPECT_EQ(printer.handle_resource_operation(1, kDropdownChooseOperation, raw_value).kind,
            Kind::Failed);
}

TEST(AutomationId, ShowWritesIdsInTheirAutomationForm) {
  Column page;
  page.push(std::make_unique<Button>("vantry.device.open.Caf\xe9", "Open"));
  EXPECT_NE(dump(page).find("[vantry.device.open.Caf%E9]"), std::string::npos) << dump(page);
}

// Whatever bytes a client sends, every control answers with an outcome.
TEST(AutomationId, PayloadsWithInvalidBytesGetAnAnswer) {
  Button button("vantry.device.open.Caf\xe9", "Open");
  auto number = NumberInput::from_state(LocalState<double>::create(1));
  number->with_id("vantry.\xff").with_range(1, 9);
  Dropdown printer;
  printer.with_id("vantry.print.\xe9").set_value_options({{"\xe9", "E"}}, std::nullopt);
  // These payloads carry raw Latin-1 and 0xff bytes, lone surrogate escapes and an embedded NUL.
  // Each one goes to every control, paired with that control's own operation.
  const std::string payloads[] = {
      "\"vantry.device.open.Caf\xe9\"",
      "{\"control\":\"vantry.\xff\",\"value\":2}",
      "{\"control\":\"vantry.print.\xe9\",\"value\":\"\xe9\"}",
      "{\"control\":\"vantry.print.%E9\",\"value\":\"\\udc80\"}",
      "\"\\ud800\"",
      std::string("\"\0\"", 3),
  };
  Widget* controls[] = {&button, number.get(), &printer};
  const char* operations[] = {kControlInvokeOperation, kNumberSetOperation,
                              kDropdownChooseOperation};
  // Only the absence of exceptions is checked; the outcome kind may be anything.
  for (const auto& payload : payloads) {
    for (std::size_t index = 0; index < std::size(controls); ++index) {
      EXPECT_NO_THROW(controls[index]->handle_resource_operation(1, operations[index], payload));
      EXPECT_NO_THROW(controls[index]->resources());
    }
  }
}

}  // namespace
}  // namespace toolkit
