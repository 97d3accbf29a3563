// File names are bytes, not always UTF-8: a name a script gives for a file
// picker reaches the window exactly as it was on the command line, or is
// refused with a reason, never turned into another file's name.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "path_argument.h"
#include "scripted_path.h"

namespace {

using toolkit::portal::Chosen;

// Relative names are joined onto the working directory, with "." and ".." resolved on the bytes.
// For example, "../shared/..." from "/home/ana/docs" drops "docs" and gives
// "/home/ana/shared/...". "%25" stays literal rather than being percent-decoded, and "/" as the
// directory gives "/report.pdf" without a doubled slash.
TEST(FileNameBytes, CommandLineNamesBecomeAbsoluteWithTheirBytesKept) {
  struct Case {
    std::string argument;
    std::string working_directory;
    std::string expected;
  };
  const Case cases[] = {
      {"caf\xe9.pdf", "/home/ana", "/home/ana/caf\xe9.pdf"},
      {"/srv/caf\xe9/r\xe9sum\xe9.pdf", "/home/ana", "/srv/caf\xe9/r\xe9sum\xe9.pdf"},
      {"./r\xc3\xa9sum\xc3\xa9.pdf", "/home/ana", "/home/ana/r\xc3\xa9sum\xc3\xa9.pdf"},
      {"../shared/\xff\xfe.txt", "/home/ana/docs", "/home/ana/shared/\xff\xfe.txt"},
      {"50%25.pdf", "/d\xe9p\xf4t", "/d\xe9p\xf4t/50%25.pdf"},
      {"report.pdf", "/", "/report.pdf"},
  };
  for (const auto& c : cases) {
    // The argument labels a failing case.
    EXPECT_EQ(vantryctl::absolute_path(c.argument, c.working_directory), c.expected) << c.argument;
  }
}

TEST(FileNameBytes, AScriptedAnswerKeepsTheNameAsGiven) {
  // Every name is absolute, so each one must be accepted. The native bytes must come back
  // unchanged, including a literal "%E9".
  for (const std::string name :
       {"/tmp/caf\xe9.pdf", "/tmp/\xc3\xa9t\xc3\xa9.pdf", "/tmp/\xed\xa0\x80.pdf", "/tmp/50%E9"}) {
    const auto answer = toolkit_qt::detail::scripted_answer("path", name);
    ASSERT_TRUE(answer.has_value()) << name;
    const auto* chosen = std::get_if<Chosen>(&*answer);
    ASSERT_NE(chosen, nullptr) << name;
    EXPECT_EQ(chosen->path.native(), name);
  }
}

TEST(FileNameBytes, AScriptedAnswerThatNamesNoFileIsRefused) {
  struct Case {
    std::string kind;
    std::string path;
    std::string reason;
  };
  // The NUL case passes 18 as the length so the bytes after the NUL are kept, counted as 6 + 1 +
  // 11. The long case is "/" plus kMaxPathBytes letters, one byte over the limit.
  const Case cases[] = {
      {"path", "", "path is empty"},
      {"path", "caf\xe9.pdf", "path must be absolute"},
      {"path", std::string("/tmp/a\0/etc/passwd", 18), "path holds a NUL byte"},
      {"path", "/" + std::string(toolkit_qt::detail::kMaxPathBytes, 'a'), "path is too long"},
      {"sideways", "/tmp/a.pdf", "kind must be path, cancel or fail"},
  };
  for (const auto& c : cases) {
    const auto answer = toolkit_qt::detail::scripted_answer(c.kind, c.path);
    // ASSERT stops the case before error() is read from a value.
    ASSERT_FALSE(answer.has_value()) << c.reason;
    EXPECT_EQ(answer.error().text, c.reason);
    EXPECT_EQ(answer.error().kind, toolkit_qt::AutomationError::Kind::InvalidArgument);
  }
  // Cancel and fail need no name.
  EXPECT_TRUE(std::holds_alternative<toolkit::portal::Cancelled>(
      *toolkit_qt::detail::scripted_answer("cancel", "")));
  // "fail" with a non-empty name is still accepted, so the name is ignored for that kind.
  EXPECT_TRUE(std::holds_alternative<toolkit::portal::PickFailed>(
      *toolkit_qt::detail::scripted_answer("fail", "\xe9")));
}

}  // namespace
