// Controls named after devices whose names are not UTF-8 are reached by the
// ids automation lists, and a request that throws is answered, not fatal.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "automation_guard.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"
#include "toolkit_qt/automation.h"

namespace toolkit_qt {
namespace {

using Kind = AutomationError::Kind;

// A page whose button id, dropdown id and one dropdown option value each hold a raw byte that is
// not valid UTF-8.
struct Latin1Page : ::testing::Test {
  Latin1Page() {
    auto open = std::make_unique<toolkit::Button>("vantry.device.open.Caf\xe9", "Open");
    open->on_action([this] { ++presses; });
    page.push(std::move(open));
    auto printer = std::make_unique<toolkit::Dropdown>();
    printer->with_id("vantry.print.printer\xe9")
        .set_value_options({{"Caf\xe9", "Caf"}, {"Office", "Office"}}, "Office");
    printer->on_change = [this](const std::string& value) { chosen = value; };
    page.push(std::move(printer));
  }

  toolkit::Column page;
  // The Automation gets a function returning the page as its root and an empty follow-up callback.
  Automation automation{[this]() -> toolkit::Widget& { return page; }, [] {}};
  int presses = 0;
  std::string chosen;
};

TEST_F(Latin1Page, ListedIdsPressChooseAndShow) {
  const std::string listing = automation.resources_json();
  // The listing writes the raw byte as %E9.
  EXPECT_NE(listing.find("orva.control:vantry.device.open.Caf%E9"), std::string::npos) << listing;
  // Press accepts the escaped id and reaches the button whose id holds the raw byte.
  EXPECT_TRUE(automation.press("vantry.device.open.Caf%E9", 0).has_value());
  EXPECT_EQ(presses, 1);
  // Both the control id and the option value are given escaped. on_change then receives the raw
  // bytes.
  EXPECT_TRUE(automation.set("vantry.print.printer%E9", "Caf%E9").has_value());
  EXPECT_EQ(chosen, "Caf\xe9");
  // The page dump shows the id in the same escaped form.
  EXPECT_NE(automation.show().find("[vantry.device.open.Caf%E9]"), std::string::npos);
}

TEST_F(Latin1Page, IdsWithInvalidBytesOrBrokenEscapesAreAnsweredNotThrown) {
  struct Case {
    std::string id;
    std::string value;
  };
  // None of these ids or values reaches a control. They are the raw byte instead of its escape, a
  // replacement sequence, a truncated escape, bytes that are not UTF-8, a raw option value, and a
  // lone percent sign.
  const Case cases[] = {
      {"vantry.device.open.Caf\xe9", "x"},
      {"vantry.device.open.Caf\xef\xbf\xbd", "x"},  // what a replacing client would send
      {"vantry.device.open.Caf%E", "x"},
      {"\xff\xfe\xfd", "\xff"},
      {"vantry.print.printer%E9", "Caf\xe9"},
      {"vantry.print.printer%E9", "%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    AutomationResult<void> pressed, set, selected, invoked;
    EXPECT_NO_THROW(pressed = automation.press(c.id, 0));
    EXPECT_NO_THROW(set = automation.set(c.id, c.value));
    EXPECT_NO_THROW(selected = automation.select(c.id, 0));
    EXPECT_NO_THROW(invoked = automation.invoke(1, "orva.ui.control.invoke", "\"" + c.id + "\""));
    // Each of the four requests must come back as an error result rather than an exception.
    EXPECT_FALSE(pressed || set || selected || invoked);
  }
  // No request reached a control, so the button was never pressed and nothing was chosen.
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(chosen, "");
}

TEST(AutomationGuard, AThrowingRequestBecomesAFailedAnswer) {
  // guarded runs the callable and turns anything it throws into a Failed error.
  const auto thrown =
      detail::guarded([]() -> AutomationResult<void> { throw std::runtime_error("json"); });
  ASSERT_FALSE(thrown.has_value());
  EXPECT_EQ(thrown.error().kind, Kind::Failed);
  // Even a thrown int, which is not an exception type, becomes a failed result.
  const auto text = detail::guarded([]() -> std::string { throw 7; });
  ASSERT_FALSE(text.has_value());
  // A plain returned value passes through unchanged.
  EXPECT_EQ(detail::guarded([] { return std::string("page"); }).value(), "page");
  const auto refused = detail::guarded([]() -> AutomationResult<int> {
    return std::unexpected(AutomationError{Kind::NotFound, "no button"});
  });
  // An error the callable returns itself keeps its own kind.
  EXPECT_EQ(refused.error().kind, Kind::NotFound);
}

}  // namespace
}  // namespace toolkit_qt
