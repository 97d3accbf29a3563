// The vantry-recognize program, run as a user would run it.
#include <signal.h>
#include <sys/wait.h>

#include <fstream>

#include <gtest/gtest.h>

#include "background_program.h"
#include "engine_environment.h"
#include "imaging/png.h"
#include "process/run.h"
#include "rendered_page.h"

namespace ocr {
namespace {

class RecognizeTool : public testing::EngineEnvironment {
 protected:
  // Runs the built tool with no standard input, at most 1 MiB kept from each output stream, and a
  // limit of 120 seconds.
  std::expected<process::Finished, process::RunFailure> run(std::vector<std::string> args) {
    return process::run_prepared_with_limits({VANTRY_RECOGNIZE_PATH, std::move(args), {}},
                                             process::StandardInput::kNone, 1 << 20, 1 << 20,
                                             std::chrono::seconds(120));
  }
  static std::string text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }
};

TEST_F(RecognizeTool, PrintsThePageTextAndTheStatusLineOnStandardError) {
  const auto page = testing::render_text_page({"Hello scanner world"}, root_);
  ASSERT_TRUE(page.has_value());
  const auto png = imaging::encode_png(*page);
  const std::string path = (root_ / "page.png").string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));

  // Success: exit 0, the page text with a final line feed on standard output, and the status
  // sentence on standard error.
  auto ok = run({path});
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->status.code, 0);
  EXPECT_EQ(text(ok->stdout_bytes), "Hello scanner world\n");
  EXPECT_EQ(text(ok->stderr_bytes), "Recognized 3 words.\n");

  // An unknown language exits 1 with nothing on standard output. Standard error holds the status
  // sentence, then a line naming the error kind.
  auto bad_language = run({path, "xyz"});
  ASSERT_TRUE(bad_language.has_value());
  EXPECT_EQ(bad_language->status.code, 1);
  EXPECT_EQ(text(bad_language->stdout_bytes), "");
  EXPECT_TRUE(text(bad_language->stderr_bytes)
                  .starts_with("Text could not be recognized; the scanned page is still ready.\n"
                               "vantry-recognize: EngineFailed"));

  // An unreadable input file exits 2.
  auto missing = run({(root_ / "none.png").string()});
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->status.code, 2);
  EXPECT_TRUE(temp_dir_is_empty());
}

TEST_F(RecognizeTool, AnInterruptionStopsTheEngineAndRemovesTheTemporaryFile) {
  const std::filesystem::path bin = root_ / "bin";
  std::filesystem::create_directory(bin);
  const std::filesystem::path pid_file = root_ / "engine.pid";
  std::ofstream(bin / "tesseract") << "#!/bin/sh\necho $$ > " << pid_file << ".new\nmv " << pid_file
                                   << ".new " << pid_file << "\nexec sleep 120\n";
  std::filesystem::permissions(bin / "tesseract", std::filesystem::perms::owner_all);
  ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  const std::string path = (root_ / "page.png").string();
  // A white 64 × 64 PNG is enough, because this engine never reads the picture.
  const auto png =
      imaging::encode_png(imaging::GrayImage{64, 64, std::vector<std::uint8_t>(64 * 64, 255)});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));

  // Each signal runs a fresh copy of the tool.
  for (const int signal_number : {SIGINT, SIGTERM}) {
    std::filesystem::remove(pid_file);
    test_support::BackgroundProgram tool({VANTRY_RECOGNIZE_PATH, path});
    ASSERT_TRUE(tool.started());
    ASSERT_TRUE(test_support::wait_until([&] { return std::filesystem::exists(pid_file); }));
    const pid_t engine = std::stoi(test_support::file_text(pid_file));
    EXPECT_FALSE(temp_dir_is_empty());  // the engine's picture

    tool.send(signal_number);
    const auto status = tool.wait_for_end();
    ASSERT_TRUE(status.has_value());
    // The tool must end by the very signal it was sent, not by exiting. Its engine must then be
    // gone and its picture removed.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number) << *status;
    EXPECT_TRUE(test_support::wait_until([&] { return test_support::is_gone(engine); }));
    EXPECT_TRUE(temp_dir_is_empty()) << signal_number;
  }
}

}  // namespace
}  // namespace ocr
