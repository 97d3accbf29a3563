/*
 * Checks Automation against a fake root that shows the sample gallery page. The resource list
 * starts with the root and follows the controls in tree order. invoke asks the root first, then
 * the controls. select, press and set report distinct error kinds and texts. Every change that
 * succeeds runs one follow-up cycle, and a refused request runs none. show dumps the page with
 * control ids and their states.
 */
#include "toolkit_qt/automation.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "fake_root.h"
#include "sample_pages.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"

namespace toolkit_qt {
namespace {

using testing::FakeRoot;
using Kind = AutomationError::Kind;

// A fake root showing the sample page, wired to an Automation that counts
// its follow-up cycles.
struct AutomationFixture : ::testing::Test {
  // The root gets the first page and a factory that rebuilds the page with a message. states and
  // presses are declared before root, so they already exist when the root constructor calls
  // page().
  AutomationFixture()
      : root(page(""), [this](const std::string& message) { return page(message); }),
        automation([this]() -> toolkit::Widget& { return root; }, [this] { ++cycles; }) {}

  // Each press on the page is recorded in presses, and the note is passed through to the page.
  toolkit::WidgetBox page(const std::string& note) {
    return testing::gallery_page(
        states, [this](const std::string& what) { presses.push_back(what); }, note);
  }

  testing::SampleStates states;
  std::vector<std::string> presses;
  FakeRoot root;
  Automation automation;
  int cycles = 0;
};

TEST_F(AutomationFixture, ResourcesListTheRootThenEveryControlInTreeOrder) {
  const auto list = nlohmann::json::parse(automation.resources_json());
  ASSERT_TRUE(list.is_array());
  // The root is listed first, with its own id and a quoted "refresh" input.
  EXPECT_EQ(list[0]["id"], "demo");
  EXPECT_EQ(list[0]["actions"][0]["input"], "\"refresh\"");
  std::vector<std::string> ids;
  for (const auto& resource : list) ids.push_back(resource["id"]);
  EXPECT_EQ(ids[1], "orva.control:sample.add");
  // The page has two cancel buttons with the same id, and each is listed.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "orva.control:sample.job.cancel"), 2);
  const auto cancel = std::find(ids.begin(), ids.end(), "orva.control:sample.job.cancel");
  const auto queue = std::find(ids.begin(), ids.end(), "orva.control:sample.queue");
  // The cancel button on the current-document card comes after the queue control.
  EXPECT_LT(queue, cancel);  // the current-document card comes first

  for (const auto& resource : list) {
    if (resource["id"] == "orva.control:sample.help") {
      // The help button has no handler, so it lists execution kind 2.
      EXPECT_EQ(resource["actions"][0]["execution_kind"], 2);
    }
    const std::map<std::string, std::string> settable = {
        {"orva.control:sample.copies", "orva.control.number"},
        {"orva.control:sample.two-sided", "orva.control.toggle"},
        {"orva.control:sample.printer", "orva.control.dropdown"}};
    if (const auto found = settable.find(resource["id"]); found != settable.end()) {
      EXPECT_EQ(resource["kind"], found->second);
    }
    if (resource["id"] == "orva.control:sample.resolution.select") {
      EXPECT_EQ(resource["kind"], "orva.control.segmented");
      EXPECT_EQ(resource["actions"][0]["parameters"][0]["name"], "index");
    }
  }
}

TEST_F(AutomationFixture, InvocationsGoToTheRootThenToTheControls) {
  struct Case {
    int kind;
    std::string type;
    std::string payload;
    std::optional<Kind> error;
    std::string error_text;
    std::string pressed;  // what the page reported, if anything
  };
  // Kind 0 is not handled even with a good payload. For the control operation, the first cancel
  // occurrence is the one pressed. A payload that is not JSON is NotHandled, and one past
  // kMaxArgumentBytes is refused before any handler runs.
  const std::vector<Case> cases = {
      {1, "demo.operation", "\"refresh\"", std::nullopt, "", ""},
      {1, "demo.operation", "\"fail\"", Kind::Failed, "demo operation failed", ""},
      {0, "demo.operation", "\"refresh\"", Kind::NotHandled, "not handled", ""},
      {1, "orva.ui.control.invoke", "\"sample.refresh\"", std::nullopt, "", "sample.refresh"},
      {1, "orva.ui.control.invoke", "\"sample.job.cancel\"", std::nullopt, "",
       "sample.job.cancel#0"},
      {1, "orva.ui.control.invoke", "\"sample.nothing\"", Kind::NotHandled, "not handled", ""},
      {1, "orva.ui.control.invoke", "not json", Kind::NotHandled, "not handled", ""},
      {1, "orva.ui.segmented.select", R"({"control":"sample.resolution.select","index":7})",
       Kind::Failed, "segment index out of range", ""},
      {1, "another.operation", "\"refresh\"", Kind::NotHandled, "not handled", ""},
      {1, "demo.operation", std::string(kMaxArgumentBytes + 1, 'x'), Kind::InvalidArgument,
       "payload is too long", ""},
  };
  for (const auto& c : cases) {
    presses.clear();
    const auto result = automation.invoke(c.kind, c.type, c.payload);
    const std::string label = c.type + " " + c.payload.substr(0, 40);
    EXPECT_EQ(result.has_value(), !c.error) << label;
    if (!result && c.error) {
      EXPECT_EQ(result.error().kind, *c.error) << label;
      EXPECT_EQ(result.error().text, c.error_text) << label;
    }
    // Each row checks only the first press the page recorded, after the list was cleared.
    EXPECT_EQ(presses.empty() ? "" : presses.front(), c.pressed) << label;
  }
  // The last handled root operation left its message on the root.
  EXPECT_EQ(root.last_message, "operation refresh");
}

TEST_F(AutomationFixture, SelectingWritesTheSegmentState) {
  ASSERT_TRUE(automation.invoke(1, "orva.ui.segmented.select",
                                R"({"control":"sample.resolution.select","index":2})"));
  EXPECT_EQ(states.resolution->get(), 2u);
  ASSERT_TRUE(automation.select("sample.resolution.select", 0));
  EXPECT_EQ(states.resolution->get(), 0u);
  // Both successful selects, one through invoke and one through select, ran a cycle each.
  EXPECT_EQ(cycles, 2);

  struct Case {
    std::string id;
    int index;
    Kind kind;
  };
  // Index 3 is past the three segments and -1 is negative, so both are Failed. sample.add exists
  // but is not a segmented control, so it is NotFound, the same as an unknown id.
  for (const auto& c : std::vector<Case>{{"sample.resolution.select", 3, Kind::Failed},
                                         {"sample.resolution.select", -1, Kind::Failed},
                                         {"sample.add", 0, Kind::NotFound},
                                         {"sample.nothing", 0, Kind::NotFound}}) {
    const auto result = automation.select(c.id, c.index);
    ASSERT_FALSE(result.has_value()) << c.id << " " << c.index;
    EXPECT_EQ(result.error().kind, c.kind) << c.id << " " << c.index;
  }
  EXPECT_EQ(states.resolution->get(), 0u);
  EXPECT_EQ(cycles, 2);  // refusals change nothing, so no cycle runs
}

TEST_F(AutomationFixture, PressNamesTheOccurrence) {
  // Occurrence 1 is pressed before occurrence 0, and the records keep the order in which they were
  // pressed.
  ASSERT_TRUE(automation.press("sample.job.cancel", 1));
  ASSERT_TRUE(automation.press("sample.job.cancel", 0));
  EXPECT_EQ(presses, (std::vector<std::string>{"sample.job.cancel#1", "sample.job.cancel#0"}));
  ASSERT_TRUE(automation.press("sample.help", 0));  // a button without action: nothing happens
  // Pressing the help button, which has no handler, still counts as a success and runs a cycle.
  EXPECT_EQ(cycles, 3);

  const auto third = automation.press("sample.job.cancel", 2);
  ASSERT_FALSE(third.has_value());
  EXPECT_EQ(third.error().kind, Kind::NotFound);
  EXPECT_EQ(third.error().text, "no button \"sample.job.cancel\" with occurrence 2");
  // A negative occurrence, or an id longer than kMaxArgumentBytes, is rejected as InvalidArgument
  // rather than NotFound.
  EXPECT_EQ(automation.press("sample.refresh", -1).error().kind, Kind::InvalidArgument);
  EXPECT_EQ(automation.press(std::string(kMaxArgumentBytes + 1, 'a'), 0).error().kind,
            Kind::InvalidArgument);
}

// A widget whose operation replaces the page it sits on, and with it itself.
class PageReplacer final : public toolkit::Widget {
 public:
  explicit PageReplacer(std::function<void()> replace) : replace_(std::move(replace)) {}
  std::string_view type_name() const override { return "PageReplacer"; }
  toolkit::OperationOutcome handle_resource_operation(int, std::string_view,
                                                      std::string_view) override {
    // The callable is moved into a local first, because calling it destroys this widget and its
    // member with it.
    auto replace = std::move(replace_);
    replace();  // `this` is gone from here on
    // Nothing after the call touches members.
    return toolkit::OperationOutcome::handled();
  }

 private:
  std::function<void()> replace_;
};

// Once the first widget replaces the page, the search must stop, and the second widget must not be
// asked.
TEST_F(AutomationFixture, AHandlerThatReplacesThePageEndsTheSearch) {
  auto column = std::make_unique<toolkit::Column>();
  column->push(std::make_unique<PageReplacer>([this] { root.content = page("replaced"); }));
  column->push(
      std::make_unique<PageReplacer>([] { ADD_FAILURE() << "asked after the page was replaced"; }));
  root.content = std::move(column);
  ASSERT_TRUE(automation.invoke(1, "any.operation", "{}"));
  // The dump shows the replacement page built with the "replaced" note.
  EXPECT_NE(automation.show().find("\"replaced\""), std::string::npos);
}

TEST_F(AutomationFixture, ShowDumpsThePageWithControlsAndStates) {
  const std::string page = automation.show();
  // rfind with position 0 tests that the dump starts with "Row", which is the page and not the
  // root.
  EXPECT_EQ(page.rfind("Row", 0), 0u);  // the page, not the root
  EXPECT_NE(page.find("Button [sample.refresh] \"Refresh\""), std::string::npos);
  EXPECT_NE(page.find("ToggleGroup [sample.resolution.select] \"150 dpi\" \"300 dpi\" \"600 dpi\" "
                      "(selected 1)"),
            std::string::npos);
  EXPECT_NE(page.find("(off)"), std::string::npos);
}

TEST_F(AutomationFixture, SetWritesNumberInputsSwitchesAndDropdownsFromText) {
  struct Case {
    std::string id;
    std::string value;
    std::optional<Kind> error;
    std::string error_text;
  };
  // Text that is not a number, including "nan" and the empty string, is an InvalidArgument. A
  // number that the control rejects is Failed. An id that names a control which cannot be set is
  // NotFound.
  const std::vector<Case> cases = {
      {"sample.copies", "3", std::nullopt, ""},
      {"sample.two-sided", "on", std::nullopt, ""},
      {"sample.printer", "photo", std::nullopt, ""},
      {"sample.copies", "150", Kind::Failed, "number out of range"},
      {"sample.copies", "2.5", Kind::Failed, "value must be a whole number"},
      {"sample.copies", "three", Kind::InvalidArgument, "value must be a number"},
      {"sample.copies", "nan", Kind::InvalidArgument, "value must be a number"},
      {"sample.copies", "", Kind::InvalidArgument, "value must be a number"},
      {"sample.two-sided", "yes", Kind::InvalidArgument, "value must be on or off"},
      {"sample.printer", "garage", Kind::Failed, "no such option"},
      {"sample.refresh", "1", Kind::NotFound, "no settable control \"sample.refresh\""},
      {"sample.copies", std::string(kMaxArgumentBytes + 1, '1'), Kind::InvalidArgument,
       "value is too long"},
  };
  for (const auto& c : cases) {
    const auto result = automation.set(c.id, c.value);
    EXPECT_EQ(result.has_value(), !c.error) << c.id << " " << c.value.substr(0, 20);
    if (c.error && !result) {
      EXPECT_EQ(result.error().kind, *c.error) << c.id;
      EXPECT_EQ(result.error().text, c.error_text) << c.id;
    }
  }
  // Only the first three rows succeeded, so their values remain after the rejected ones.
  EXPECT_EQ(states.copies->get(), 3.0);
  EXPECT_TRUE(states.two_sided->get());
  EXPECT_EQ(states.printer->get(), "photo");
  const std::string page = automation.show();
  // The dump shows each new value next to its control.
  EXPECT_NE(page.find("NumberInput [sample.copies] (value 3)"), std::string::npos);
  EXPECT_NE(page.find("Toggle [sample.two-sided] \"Print on both sides\" (on)"), std::string::npos);
  EXPECT_NE(page.find("(value \"photo\")"), std::string::npos);
}

TEST(ResourcesJson, SurvivesTextThatIsNotUtf8) {
  // The title holds a byte that is not valid UTF-8, yet the generated JSON still parses, and the
  // id survives.
  toolkit::Resource resource{"vantry.printer.ff", "vantry.printer", "Bad \xff name", {}, {}};
  const std::string json = resources_to_json({resource});
  const auto parsed = nlohmann::json::parse(json);
  EXPECT_EQ(parsed[0]["id"], "vantry.printer.ff");
}

}  // namespace
}  // namespace toolkit_qt
