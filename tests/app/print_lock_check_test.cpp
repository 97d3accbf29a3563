// The print thread asks whether a document needs a password only when the
// preview has not already opened that very file: a file changed or replaced
// since the preview, or one the preview could not draw, is asked about again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "root_fixture.h"

namespace vantry {
namespace {

namespace fs = std::filesystem;
using testing::FakePicker;
using testing::RootTest;

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Moves the file's time of change by `seconds`, leaving its bytes.
void shift_modified(const fs::path& path, int seconds) {
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  timespec times[2] = {info.st_atim, info.st_mtim};
  times[1].tv_sec += seconds;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class PrintLockCheckTest : public RootTest {
 protected:
  PrintLockCheckTest() {
    toolkit::portal::set_picker_service(picker);
    fs::create_directories(folder);
    write_file(document, "%PDF-1.4 one page");
  }
  ~PrintLockCheckTest() override {
    toolkit::portal::set_picker_service(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // A root whose preview draws `result` and whose lock check counts.
  void make_root_previewing(PreviewResult result) {
    make_refreshed_root();
    root->services.render_preview = [result](const fs::path&) { return result; };
    root->services.document_locked = [this](const fs::path&) {
      ++checks;
      return false;
    };
    handle(*root, ChooseDocument{});
    picker->answer(toolkit::portal::Chosen{document});
    step();
  }

  const fs::path folder =
      fs::temp_directory_path() / ("vantry-lock-check-" + std::to_string(::getpid()));
  // A Latin-1 name: the file is looked at by its bytes.
  const fs::path document = folder / "caf\xe9.pdf";
  std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
  std::atomic<int> checks{0};
};

TEST_F(PrintLockCheckTest, OnlyAFileThePreviewDidNotOpenAsItIsNowIsAskedAbout) {
  const PreviewResult drawn =
      PreviewReady{2, 2, std::make_shared<const std::vector<std::uint8_t>>(std::size_t{16}, 255), 1,
                   std::nullopt};
  struct Case {
    const char* name;
    PreviewResult preview;
    bool preview_arrives;
    std::function<void()> change;
    int expected_checks;
  };
  const Case cases[] = {
      {"unchanged since its preview", drawn, true, [] {}, 0},
      {"Print pressed before the preview came", drawn, false, [] {}, 1},
      {"no picture could be drawn", PreviewUnavailable{}, true, [] {}, 1},
      {"written again, longer", drawn, true,
       [this] { write_file(document, "%PDF-1.4 one page, and more"); }, 1},
      {"same size, changed later", drawn, true, [this] { shift_modified(document, 5); }, 1},
      {"replaced by another file", drawn, true,
       [this] {
         write_file(folder / "other", "%PDF-1.4 one page");
         fs::rename(folder / "other", document);
       },
       1},
      {"gone", drawn, true, [this] { fs::remove(document); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(document, "%PDF-1.4 one page");
    checks = 0;
    service->printed.clear();
    make_root_previewing(c.preview);
    if (c.preview_arrives) run_jobs("orva-print-preview");
    c.change();
    handle(*root, SubmitPrint{});
    settle();
    EXPECT_EQ(checks, c.expected_checks);
    EXPECT_EQ(service->printed.size(), 1u);
  }
}

}  // namespace
}  // namespace vantry
