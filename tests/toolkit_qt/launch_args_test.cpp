/*
 * Tests for parse_launch_args check that it reads the screenshot, preview, list-previews, size,
 * help and version options in both "--opt value" and "--opt=value" form. Every other argument is
 * left in remaining, in order, for Qt. A missing or malformed value is refused with an error that
 * contains "needs". The help and version texts are checked against the program name given.
 */
#include "toolkit_qt/launch_args.h"

#include <gtest/gtest.h>

namespace toolkit_qt {
namespace {

TEST(LaunchArgs, ReadsItsOptionsAndLeavesTheRestForQt) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> screenshot;
    std::optional<std::string> preview;
    bool list_previews;
    std::vector<std::string> remaining;
  };
  // The program name always stays first in remaining.
  const std::vector<Case> cases = {
      {{"vantry"}, std::nullopt, std::nullopt, false, {"vantry"}},
      {{"vantry", "--screenshot", "out.png"}, "out.png", std::nullopt, false, {"vantry"}},
      {{"vantry", "--screenshot=out.png", "--preview=scan-review"},
       "out.png",
       "scan-review",
       false,
       {"vantry"}},
      {{"vantry", "-platform", "xcb", "--preview", "dashboard"},
       std::nullopt,
       "dashboard",
       false,
       {"vantry", "-platform", "xcb"}},
      {{"vantry", "--list-previews"}, std::nullopt, std::nullopt, true, {"vantry"}},
      // The launcher does not judge preview names: unknown, differently
      // cased and empty names reach the application, which picks the state.
      {{"vantry", "--preview", "nowhere"}, std::nullopt, "nowhere", false, {"vantry"}},
      {{"vantry", "--preview", "SCAN"}, std::nullopt, "SCAN", false, {"vantry"}},
      {{"vantry", "--preview="}, std::nullopt, "", false, {"vantry"}},
      // A value that looks like an option is still the value.
      {{"vantry", "--preview", "--list-previews"},
       std::nullopt,
       "--list-previews",
       false,
       {"vantry"}},
  };
  for (const auto& c : cases) {
    auto options = parse_launch_args(c.arguments);
    // The last argument labels a failing case.
    ASSERT_TRUE(options.has_value()) << c.arguments.back();
    EXPECT_EQ(options->screenshot_path, c.screenshot) << c.arguments.back();
    EXPECT_EQ(options->preview_state, c.preview) << c.arguments.back();
    EXPECT_EQ(options->list_previews, c.list_previews) << c.arguments.back();
    EXPECT_EQ(options->remaining, c.remaining) << c.arguments.back();
  }
}

TEST(LaunchArgs, RefusesMissingValues) {
  // "--screenshot=" is refused while "--preview=" is accepted as empty. "20x820" is refused
  // although "520x820" is read, so a size that splits cleanly can still be refused.
  const std::vector<std::vector<std::string>> cases = {
      {"vantry", "--screenshot"},
      {"vantry", "--screenshot="},
      {"vantry", "--preview"},
      {"vantry", "--list-previews", "--preview"},
      {"vantry", "--size"},
      {"vantry", "--size=520"},
      {"vantry", "--size", "520x"},
      {"vantry", "--size", "20x820"},
      {"vantry", "--size", "520x820x3"},
  };
  for (const auto& arguments : cases) {
    const auto options = parse_launch_args(arguments);
    ASSERT_FALSE(options.has_value()) << arguments.back();
    // Every refusal must mention "needs".
    EXPECT_NE(options.error().find("needs"), std::string::npos) << options.error();
  }
}

TEST(LaunchArgs, ReadsAWindowSize) {
  for (const auto& arguments : {std::vector<std::string>{"vantry", "--size", "520x820"},
                                std::vector<std::string>{"vantry", "--size=520x820"}}) {
    const auto options = parse_launch_args(arguments);
    ASSERT_TRUE(options.has_value()) << options.error();
    // The size is read as width then height, and neither the option nor its value stays in
    // remaining.
    EXPECT_EQ(options->window_size, (std::pair{520, 820}));
    EXPECT_EQ(options->remaining, std::vector<std::string>{"vantry"});
  }
}

TEST(LaunchArgs, ReadsHelpAndVersionWhereverTheyStand) {
  struct Case {
    std::vector<std::string> arguments;
    bool help;
    bool version;
  };
  const std::vector<Case> cases = {
      {{"vantry", "--help"}, true, false},
      {{"vantry", "-h"}, true, false},
      {{"vantry", "--preview", "dashboard", "--version"}, false, true},
      // The value of an option is never an option of its own.
      {{"vantry", "--screenshot", "--help"}, false, false},
  };
  for (const auto& c : cases) {
    const auto options = parse_launch_args(c.arguments);
    ASSERT_TRUE(options.has_value()) << c.arguments.back();
    EXPECT_EQ(options->help, c.help) << c.arguments.back();
    EXPECT_EQ(options->version, c.version) << c.arguments.back();
  }
  EXPECT_TRUE(launch_help_text("vantry").starts_with("Usage: vantry [OPTION]...\n"));
  // VANTRY_VERSION comes from the build. The text is the name, a space, the version and a newline.
  EXPECT_EQ(launch_version_text("vantry"), std::string("vantry ") + VANTRY_VERSION + "\n");
}

}  // namespace
}  // namespace toolkit_qt
