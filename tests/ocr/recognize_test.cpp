// recognize() against a stand-in engine: a shell script named "tesseract"
// on the search path that records how it was called.
#include "ocr/recognize.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine_environment.h"
#include "imaging/decode.h"
#include "ocr/prepare.h"
#include "synthetic_page.h"

namespace ocr {
namespace {

// The script writes each argument to calls.log on its own line, then the octal permission bits of
// the picture ($1) and the thread limit it received, and copies the picture to "seen". When $4,
// the language, is "fail", it writes control characters to standard error and exits 3. Otherwise
// it prints a header and word 2 ("world") before word 1 ("Hello"), so the caller's sort shows.
constexpr const char* kFakeEngine = R"(#!/bin/sh
log="$(dirname "$0")/calls.log"
printf '%s\n' "$@" > "$log"
stat -c '%a' "$1" >> "$log"
printf 'OMP_THREAD_LIMIT=%s\n' "$OMP_THREAD_LIMIT" >> "$log"
cp "$1" "$(dirname "$0")/seen"
if [ "$4" = "fail" ]; then printf '\033[1mbad\001 input \r\n' >&2; exit 3; fi
printf 'level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n'
printf '5\t1\t1\t1\t1\t2\t50\t5\t30\t9\t91\tworld\n'
printf '5\t1\t1\t1\t1\t1\t5\t5\t40\t9\t96\tHello\n'
)";

class RecognizeWithStandIn : public testing::EngineEnvironment {
 protected:
  // PATH puts bin_ first so the script is found instead of any real engine. OMP_THREAD_LIMIT is
  // unset so that the value 1 in the log can only come from recognize.
  void SetUp() override {
    EngineEnvironment::SetUp();
    bin_ = root_ / "bin";
    std::filesystem::create_directory(bin_);
    std::ofstream(bin_ / "tesseract") << kFakeEngine;
    std::filesystem::permissions(bin_ / "tesseract", std::filesystem::perms::owner_all);
    ::setenv("PATH", (bin_.string() + ":/usr/bin:/bin").c_str(), 1);
    ::unsetenv("OMP_THREAD_LIMIT");
  }

  // Reads calls.log, which the script overwrites on each call, one line per entry.
  std::vector<std::string> calls() const {
    std::ifstream in(bin_ / "calls.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path bin_;
  const imaging::GrayImage page_ = testing::text_like_page(300, 200, 0.0);
};

// The engine reads an uncompressed grey map as fast as a PNG, and writing
// one costs no compression.
TEST_F(RecognizeWithStandIn, HandsTheEngineAPrivateGreyMapOfThePreparedPage) {
  auto text = recognize(page_, "eng");
  ASSERT_TRUE(text.has_value()) << kind_name(text.error());
  const auto call = calls();
  // Seven lines: the picture path, four arguments, the permission bits and the thread limit.
  ASSERT_EQ(call.size(), 7u);
  const std::filesystem::path picture = call[0];
  EXPECT_EQ(picture.parent_path(), tmp_);
  EXPECT_EQ(picture.filename().string().size(), 14u);  // ".tmp" + 6 random + ".pgm"
  EXPECT_TRUE(picture.filename().string().starts_with(".tmp"));
  EXPECT_EQ(picture.extension(), ".pgm");
  EXPECT_EQ((std::vector<std::string>(call.begin() + 1, call.begin() + 5)),
            (std::vector<std::string>{"stdout", "-l", "eng", "tsv"}));
  // Mode 600 means the picture is readable and writable by its owner only.
  EXPECT_EQ(call[5], "600");
  EXPECT_EQ(call[6], "OMP_THREAD_LIMIT=1");
  EXPECT_TRUE(temp_dir_is_empty());

  std::ifstream in(bin_ / "seen", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(imaging::detect_format(bytes), imaging::ImageFormat::kPnm);
  auto seen = imaging::decode(bytes);
  ASSERT_TRUE(seen.has_value());
  const auto prepared = prepare(page_);
  // The decoded copy is RGBA with 4 bytes per pixel. Each grey value of prepare(page_) is compared
  // with the red channel, which shows that the engine is given the prepared page, not the raw one.
  ASSERT_EQ(seen->pixels.size(), prepared->pixels.size() * 4);
  for (std::size_t i = 0; i < prepared->pixels.size(); ++i)
    ASSERT_EQ(seen->pixels[4 * i], prepared->pixels[i]) << i;

  ASSERT_EQ(text->words.size(), 2u);
  // "Hello" comes first although the script printed it second, because words are sorted by word
  // number.
  EXPECT_EQ(text->words[0].text, "Hello");
  EXPECT_EQ(text->words[1].text, "world");
  EXPECT_EQ(text->language, "eng");
}

TEST_F(RecognizeWithStandIn, ReportsTheAngleThePageWasStraightenedBy) {
  // Lines that rise to the right are turned back by a positive angle.
  const struct {
    double tilt;
    double reported;
  } cases[] = {{2.0, 2.0}, {-3.0, -3.0}, {0.0, 0.0}};
  // For each case the reported rotation must equal the tilt exactly, and both words must still
  // come back.
  for (const auto& c : cases) {
    auto text = recognize(testing::text_like_page(1'240, 1'754, c.tilt), "eng");
    ASSERT_TRUE(text.has_value()) << kind_name(text.error());
    EXPECT_EQ(text->rotation_degrees, c.reported) << c.tilt;
    EXPECT_EQ(text->words.size(), 2u) << c.tilt;
  }
  EXPECT_EQ(recognize(page_, "eng")->rotation_degrees, 0.0);
}

TEST_F(RecognizeWithStandIn, EveryFailureIsAValueAndLeavesNoFile) {
  struct Case {
    const char* name;
    const char* code;
    std::string path;
    std::string tmpdir;
    std::string kind;
  };
  const std::string bin_path = bin_.string() + ":/usr/bin:/bin";
  const std::string empty_dir = (root_ / "empty").string();
  std::filesystem::create_directory(empty_dir);
  // Each case fails a different way: the script exits 3 for "fail"; a PATH holding only an empty
  // directory finds no engine; "eng;" fails the language rule; a missing TMPDIR gives Io. After
  // each case, tmp_ must hold no file.
  const Case cases[] = {
      {"engine exits 3", "fail", bin_path, tmp_.string(), "EngineFailed"},
      {"no engine on the search path", "eng", empty_dir, tmp_.string(), "EngineNotInstalled"},
      {"bad language code", "eng;", bin_path, tmp_.string(), "InvalidLanguage"},
      {"no temporary directory", "eng", bin_path, (root_ / "missing").string(), "Io"},
  };
  for (const Case& c : cases) {
    ::setenv("PATH", c.path.c_str(), 1);
    ::setenv("TMPDIR", c.tmpdir.c_str(), 1);
    auto text = recognize(page_, c.code);
    ASSERT_FALSE(text.has_value()) << c.name;
    EXPECT_EQ(kind_name(text.error()), c.kind) << c.name;
    EXPECT_TRUE(temp_dir_is_empty()) << c.name;
  }
  ::setenv("PATH", bin_path.c_str(), 1);
  ::setenv("TMPDIR", tmp_.c_str(), 1);
  auto failed = recognize(page_, "fail");
  // ESC, \001 and the trailing " \r\n" are removed from the engine's error output, leaving "[1mbad
  // input".
  EXPECT_EQ(std::get<EngineFailed>(failed.error()).message, "[1mbad input");
}

}  // namespace
}  // namespace ocr
