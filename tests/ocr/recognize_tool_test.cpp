// The vantry-recognize program, run as a user would run it.
#include <fstream>

#include <gtest/gtest.h>

#include "engine_environment.h"
#include "imaging/png.h"
#include "process/run.h"
#include "rendered_page.h"

namespace ocr {
namespace {

class RecognizeTool : public testing::EngineEnvironment {
 protected:
  std::expected<process::Finished, process::RunFailure> run(std::vector<std::string> args) {
    return process::run_prepared_with_limits({VANTRY_RECOGNIZE_PATH, std::move(args), {}},
                                             process::StandardInput::kNone, 1 << 20, 1 << 20,
                                             std::chrono::seconds(120));
  }
  static std::string text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }
};

TEST_F(RecognizeTool, PrintsThePageTextThenTheStatusLine) {
  const auto page = testing::render_text_page({"Hello scanner world"}, root_);
  ASSERT_TRUE(page.has_value());
  const auto png = imaging::encode_png(*page);
  const std::string path = (root_ / "page.png").string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));

  auto ok = run({path});
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->status.code, 0);
  EXPECT_EQ(text(ok->stdout_bytes), "Hello scanner world\nRecognized 3 words.\n");

  auto bad_language = run({path, "xyz"});
  ASSERT_TRUE(bad_language.has_value());
  EXPECT_EQ(bad_language->status.code, 1);
  EXPECT_EQ(text(bad_language->stdout_bytes),
            "Text could not be recognized; the scanned page is still ready.\n");
  EXPECT_TRUE(text(bad_language->stderr_bytes).starts_with("vantry-recognize: EngineFailed"));

  auto missing = run({(root_ / "none.png").string()});
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->status.code, 2);
  EXPECT_TRUE(temp_dir_is_empty());
}

}  // namespace
}  // namespace ocr
