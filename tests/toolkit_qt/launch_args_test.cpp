#include "toolkit_qt/launch_args.h"

#include <gtest/gtest.h>

namespace toolkit_qt {
namespace {

TEST(LaunchArgs, ReadsItsOptionsAndLeavesTheRestForQt) {
  const std::vector<std::string> previews = {"dashboard", "scan-review"};
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> screenshot;
    std::optional<std::string> preview;
    std::vector<std::string> remaining;
  };
  const std::vector<Case> cases = {
      {{"vantry"}, std::nullopt, std::nullopt, {"vantry"}},
      {{"vantry", "--screenshot", "out.png"}, "out.png", std::nullopt, {"vantry"}},
      {{"vantry", "--screenshot=out.png", "--preview=scan-review"},
       "out.png",
       "scan-review",
       {"vantry"}},
      {{"vantry", "-platform", "xcb", "--preview", "dashboard"},
       std::nullopt,
       "dashboard",
       {"vantry", "-platform", "xcb"}},
  };
  for (const auto& c : cases) {
    auto options = parse_launch_args(c.arguments, previews);
    ASSERT_TRUE(options.has_value()) << c.arguments.back();
    EXPECT_EQ(options->screenshot_path, c.screenshot);
    EXPECT_EQ(options->preview_state, c.preview);
    EXPECT_EQ(options->remaining, c.remaining);
  }
}

TEST(LaunchArgs, RefusesMissingValuesAndUnknownPreviews) {
  const std::vector<std::string> previews = {"dashboard"};
  const std::vector<std::vector<std::string>> cases = {
      {"vantry", "--screenshot"},         {"vantry", "--screenshot="}, {"vantry", "--preview"},
      {"vantry", "--preview", "nowhere"}, {"vantry", "--preview="},
  };
  for (const auto& arguments : cases) {
    EXPECT_FALSE(parse_launch_args(arguments, previews).has_value()) << arguments.back();
  }
  auto unknown = parse_launch_args({"vantry", "--preview", "nowhere"}, previews);
  EXPECT_NE(unknown.error().find("dashboard"), std::string::npos);
}

}  // namespace
}  // namespace toolkit_qt
