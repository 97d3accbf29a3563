/*
 * Checks, without running any engine, how classify_engine_run turns each runner outcome into a
 * recognition result, how clean_diagnostics tidies the engine's error text, and which command
 * engine_command builds. Runs are built by hand as process::Finished or process::RunFailure values
 * through the small helpers below, so each case fixes exactly the exit status and the output and
 * error bytes that the classification sees. Error kinds are compared through kind_name, and
 * EngineFailed messages by their exact text.
 */
#include <string>

#include <gtest/gtest.h>

#include "ocr/diagnostics.h"
#include "ocr/engine.h"

namespace ocr {
namespace {

using RunResult = std::expected<process::Finished, process::RunFailure>;

// Copies the characters byte for byte, so test strings can carry invalid UTF-8 or control bytes
// into the runner's buffers.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

// A run that ended with exit code `code`; the "killed by a signal" case below builds its
// ExitStatus with no code and 9 instead.
RunResult finished(int code, std::string_view out, std::string_view err) {
  return process::Finished{process::ExitStatus{code, 0}, bytes(out), bytes(err)};
}

// Concatenates n copies of s; n of zero or less gives an empty string.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Puts a runner failure on the error side of RunResult.
RunResult failed(process::RunFailure failure) { return std::unexpected(std::move(failure)); }

TEST(ClassifyEngineRun, MapsEveryRunnerOutcome) {
  struct Case {
    const char* name;
    RunResult run;
    std::string kind;
    std::string message;
  };
  // A start that fails with "not found" means the engine is not installed; any other start error,
  // such as "permission denied", is an Io failure.
  const std::error_code not_found = std::make_error_code(std::errc::no_such_file_or_directory);
  const std::error_code denied = std::make_error_code(std::errc::permission_denied);
  // The empty messages on the first two rows are never compared, because those kinds are not
  // EngineFailed. A nonzero exit takes its message from standard error after cleaning:
  // "\x1b[31mbad\x07 thing\x1b[0m\r\n" loses ESC, BEL and the trailing CR LF and leaves "[31mbad
  // thing[0m".
  const Case cases[] = {
      {"not found", failed(process::StartOrRunFailed{not_found}), "EngineNotInstalled", ""},
      {"start refused", failed(process::StartOrRunFailed{denied}), "Io", ""},
      {"stdout flood", failed(process::OutputLimitExceeded{"stdout"}), "EngineFailed",
       "OCR output exceeded the safety limit"},
      {"stderr flood", failed(process::OutputLimitExceeded{"stderr"}), "EngineFailed",
       "OCR diagnostics exceeded the safety limit"},
      {"other stream", failed(process::OutputLimitExceeded{"fd3"}), "EngineFailed",
       "OCR engine process failed"},
      {"timeout", failed(process::TimeLimitExceeded{}), "EngineFailed", "OCR engine timed out"},
      {"other failure", failed(process::OtherFailure{}), "EngineFailed",
       "OCR engine process failed"},
      {"exit 1", finished(1, "", "Failed loading language 'xyz'\n"), "EngineFailed",
       "Failed loading language 'xyz'"},
      {"exit 3 with control characters", finished(3, "", "\x1b[31mbad\x07 thing\x1b[0m\r\n"),
       "EngineFailed", "[31mbad thing[0m"},
      {"killed by a signal",
       RunResult(process::Finished{process::ExitStatus{std::nullopt, 9}, {}, bytes("dying")}),
       "EngineFailed", "dying"},
  };
  for (const Case& c : cases) {
    auto result = classify_engine_run(c.run, "eng");
    ASSERT_FALSE(result.has_value()) << c.name;
    EXPECT_EQ(kind_name(result.error()), c.kind) << c.name;
    if (const auto* f = std::get_if<EngineFailed>(&result.error())) {
      EXPECT_EQ(f->message, c.message) << c.name;
    }
  }
  // The Io error carries the runner's own error code, not only its kind.
  const auto io = classify_engine_run(failed(process::StartOrRunFailed{denied}), "eng");
  EXPECT_EQ(std::get<Io>(io.error()).error, denied);
}

TEST(ClassifyEngineRun, ParsesTheReportOfASuccessfulRun) {
  // A heading line and one word row; the trailing 0xFF is invalid UTF-8. Text on standard error
  // does not fail a run that exited 0, and the language passed in is kept on the result.
  auto result =
      classify_engine_run(finished(0,
                                   "h\n5\t1\t1\t1\t1\t1\t0\t0\t5\t5\t80\tGr\xc3\xb6\xc3\x9f"
                                   "e\xff\n",
                                   "warn"),
                          "deu");
  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(result->words.size(), 1u);
  EXPECT_EQ(result->words[0].text,
            "Gr\xc3\xb6\xc3\x9f"
            "e\xef\xbf\xbd");  // invalid byte -> U+FFFD
  EXPECT_EQ(result->language, "deu");
}

TEST(CleanDiagnostics, DecodesTrimsDropsControlsAndShortens) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  // Whitespace is trimmed at both ends, tab and line feed survive inside, C0, DEL and C1 controls
  // are dropped, and each invalid sequence becomes U+FFFD (the cut-off "\xe2\x82" gives one). The
  // cap is 500 characters: 600 two-byte "é" keep 500, which is 1000 bytes.
  const Case cases[] = {
      {"plain", "Error: bad", "Error: bad"},
      {"trimmed", " \t\n Error \r\n", "Error"},
      {"tab and line feed kept inside", "a\tb\nc", "a\tb\nc"},
      {"C0, DEL and C1 dropped",
       "a\x01"
       "b\x7f"
       "c\xc2\x85"
       "d\xc2\x9f"
       "e",
       "abcde"},
      {"only control characters and spaces", " \x01 \x02\x1b \r\n", ""},
      {"invalid UTF-8 replaced",
       "x\xff"
       "y\xe2\x82",
       "x\xef\xbf\xbdy\xef\xbf\xbd"},
      {"empty", "", ""},
      {"500 characters kept", std::string(600, 'a'), std::string(500, 'a')},
      {"counted in characters, not bytes", repeat("\xc3\xa9", 600), repeat("\xc3\xa9", 500)},
  };
  for (const Case& c : cases) EXPECT_EQ(clean_diagnostics(bytes(c.input)), c.expected) << c.name;
}

// engine_command looks at OMP_THREAD_LIMIT, so the variable is cleared before and after to keep
// the test independent of the calling shell.
TEST(EngineCommand, RunsTesseractWithTheReportOnStandardOutput) {
  ::unsetenv("OMP_THREAD_LIMIT");
  const process::PreparedCommand command = engine_command("/tmp/.tmpAbc123.png", "eng+deu");
  EXPECT_EQ(command.program, "tesseract");
  // The image path, then "stdout" so the report is written to standard output, the combination
  // after -l, and tsv for the tab-separated report that classify_engine_run parses.
  EXPECT_EQ(command.arguments,
            (std::vector<std::string>{"/tmp/.tmpAbc123.png", "stdout", "-l", "eng+deu", "tsv"}));
  // When the user has set no limit, the engine is held to a single thread.
  EXPECT_EQ(command.environment,
            (std::vector<std::pair<std::string, std::string>>{{"OMP_THREAD_LIMIT", "1"}}));

  ::setenv("OMP_THREAD_LIMIT", "2", 1);  // the user's own choice wins
  // A limit that is already set is inherited as it is, so nothing is added.
  EXPECT_TRUE(engine_command("p.png", "eng").environment.empty());
  ::unsetenv("OMP_THREAD_LIMIT");
}

}  // namespace
}  // namespace ocr
