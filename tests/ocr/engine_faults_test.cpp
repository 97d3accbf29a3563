// recognize() against an engine that is missing, hangs, floods its output,
// exits with garbage or dies, and against a temporary folder that is full or
// read-only: each ends in its fixed result and status line, and leaves no
// process and no temporary file behind.
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "background_program.h"
#include "engine_environment.h"
#include "environment.h"
#include "ocr/engine.h"
#include "ocr/limits.h"
#include "ocr/recognize.h"
#include "ocr/status.h"
#include "small_mount.h"

namespace ocr {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotRecognized =
    "Text could not be recognized; the scanned page is still ready.";

imaging::GrayImage blank_page() {
  return imaging::GrayImage{200, 100, std::vector<std::uint8_t>(200 * 100, 255)};
}

// Noise compresses badly, so its PNG is far larger than a small tmpfs.
imaging::GrayImage noise_page() {
  imaging::GrayImage page{600, 600, std::vector<std::uint8_t>(600 * 600)};
  std::mt19937 random(7);
  for (auto& pixel : page.pixels) pixel = static_cast<std::uint8_t>(random());
  return page;
}

std::string message_of(const std::expected<RecognizedText, RecognitionError>& outcome) {
  if (outcome) return "words: " + std::to_string(outcome->words.size());
  if (const auto* failed = std::get_if<EngineFailed>(&outcome.error())) return failed->message;
  return std::string(kind_name(outcome.error()));
}

bool has_no_process(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

class EngineFaults : public testing::EngineEnvironment {
 protected:
  void SetUp() override {
    EngineEnvironment::SetUp();
    bin_ = root_ / "bin";
    fs::create_directory(bin_);
    pid_file_ = root_ / "pids";
    ::setenv("PATH", (bin_.string() + ":/usr/bin:/bin").c_str(), 1);
  }

  // Installs a fake engine: it notes its own id and that of a process it
  // leaves running in a session of its own, then runs `body`.
  void install_engine(const std::string& body) {
    std::ofstream(bin_ / "tesseract")
        << "#!/bin/sh\necho $$ >> '" << pid_file_.string() << "'\n"
        << "setsid sleep 120 >/dev/null 2>&1 &\necho $! >> '" << pid_file_.string() << "'\n"
        << body << "\n";
    fs::permissions(bin_ / "tesseract", fs::perms::owner_all);
  }

  // Every process the engine noted is gone, no child of ours is left, and
  // the temporary folder is empty.
  void expect_nothing_left(const std::string& name) {
    std::istringstream in(test_support::file_text(pid_file_));
    for (pid_t pid = 0; in >> pid;) EXPECT_TRUE(has_no_process(pid)) << name << " left " << pid;
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << name;
    EXPECT_TRUE(temp_dir_is_empty()) << name;
    fs::remove(pid_file_);
  }

  fs::path bin_;
  fs::path pid_file_;
};

TEST_F(EngineFaults, EachMisbehaviourGivesItsFixedResult) {
  struct Case {
    const char* name;
    const char* body;  // nullptr: no engine at all
    std::string message;
    std::string status;
  };
  const Case cases[] = {
      {"missing", nullptr, "EngineNotInstalled",
       "Text recognition is not installed; the scanned page is still ready."},
      {"flooding stdout", "exec yes", "OCR output exceeded the safety limit", kNotRecognized},
      {"flooding stderr", "exec yes >&2", "OCR diagnostics exceeded the safety limit",
       kNotRecognized},
      {"garbage, exit 0", "head -c 100000 /dev/urandom; exit 0", "words: 0",
       "No text was found on this page."},
      {"garbage, exit 3", "printf 'bad\\033[1m\\001 news\\r\\n' >&2; exit 3", "bad[1m news",
       kNotRecognized},
      {"killed by a signal", "kill -SEGV $$", "", kNotRecognized},
  };
  for (const Case& c : cases) {
    fs::remove(bin_ / "tesseract");
    if (c.body != nullptr) install_engine(c.body);
    // Without an engine the search path holds only the (empty) fake folder.
    if (c.body == nullptr) ::setenv("PATH", bin_.c_str(), 1);
    const auto outcome = recognize(blank_page(), "eng");
    ::setenv("PATH", (bin_.string() + ":/usr/bin:/bin").c_str(), 1);
    EXPECT_EQ(message_of(outcome), c.message) << c.name;
    EXPECT_EQ(scan_status_text(outcome), c.status) << c.name;
    expect_nothing_left(c.name);
  }
}

// The engine's time limit is two minutes; the same run is made here with a
// short one, through the same command and classification.
TEST_F(EngineFaults, AHangingEngineIsStoppedAtTheTimeLimit) {
  install_engine("exec sleep 120");
  const auto began = std::chrono::steady_clock::now();
  auto run = process::run_prepared_with_limits(engine_command("page.png", "eng"),
                                               process::StandardInput::kNone, kMaxEngineStdoutBytes,
                                               kMaxEngineStderrBytes, std::chrono::seconds(1));
  const auto outcome = classify_engine_run(std::move(run), "eng");
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(60));
  EXPECT_EQ(message_of(outcome), "OCR engine timed out");
  EXPECT_EQ(scan_status_text(outcome), kNotRecognized);
  expect_nothing_left("hanging");
}

TEST_F(EngineFaults, AFullOrReadOnlyTemporaryFolderIsAnIoFailure) {
  install_engine("exit 0");
  for (const bool read_only : {false, true}) {
    test_support::SmallMount mount;
    if (!mount.available()) VANTRY_SKIP_WITHOUT("mounting a tmpfs is not allowed here");
    ASSERT_TRUE(read_only ? mount.make_read_only() : mount.fill());
    ::setenv("TMPDIR", mount.path().c_str(), 1);
    const auto outcome = recognize(noise_page(), "eng");
    ::setenv("TMPDIR", tmp_.c_str(), 1);
    ASSERT_FALSE(outcome.has_value()) << read_only;
    EXPECT_TRUE(std::holds_alternative<Io>(outcome.error()) ||
                std::holds_alternative<ImageEncoding>(outcome.error()))
        << read_only << " " << kind_name(outcome.error());
    EXPECT_EQ(scan_status_text(outcome), kNotRecognized);
    EXPECT_FALSE(fs::exists(pid_file_)) << "the engine ran";
    for (const auto& entry : fs::directory_iterator(mount.path()))
      EXPECT_EQ(entry.path().filename(), "filler") << read_only;
  }
}

// A blank page's grey map (120 KB) does not fit the small folder; its PNG
// does, and the engine reads that instead.
TEST_F(EngineFaults, ATemporaryFolderTooSmallForTheGreyMapGetsAPng) {
  install_engine("case \"$1\" in *.png) exit 0;; esac; exit 9");
  test_support::SmallMount mount;
  if (!mount.available()) VANTRY_SKIP_WITHOUT("mounting a tmpfs is not allowed here");
  ::setenv("TMPDIR", mount.path().c_str(), 1);
  const imaging::GrayImage blank{400, 300, std::vector<std::uint8_t>(400 * 300, 255)};
  const auto outcome = recognize(blank, "eng");
  ::setenv("TMPDIR", tmp_.c_str(), 1);
  ASSERT_TRUE(outcome.has_value()) << kind_name(outcome.error());
  EXPECT_TRUE(outcome->words.empty());
  EXPECT_TRUE(fs::is_empty(mount.path()));
}

}  // namespace
}  // namespace ocr
