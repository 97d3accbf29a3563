/*
 * Drives the root's save flow through a fake file picker and a temporary folder unique to each
 * process. Each test starts from a refreshed root on the scan page with one grey 8 by 6 page under
 * review. save() sends SavePage or SaveDocument and answers the picker with a path. It then calls
 * step() so the root takes that answer, and settle() so the write job runs and its result arrives
 * as root->notice. The tests check the bytes written, the notices, the file modes, and that no
 * temporary ".vantry-" files are left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "environment.h"
#include "file_contents.h"
#include "root_fixture.h"
#include "small_mount.h"
#include "surface/save_flow.h"

namespace vantry {
namespace {

using testing::FakePicker;
using testing::RootTest;
using toolkit::portal::Cancelled;
using toolkit::portal::Chosen;

namespace fs = std::filesystem;

ScannedPage scanned() {
  ScannedPage page;
  page.status = "Recognized 1 words.";
  page.language = "English";
  page.text = "word";
  // Every byte is 90, and each pixel takes four bytes, so the buffer is 8 × 6 × 4 = 192 bytes;
  // because the channels are equal, the page counts as grey.
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::size_t{8} * 6 * 4, 90);
  page.width = 8;
  page.height = 6;
  return page;
}

using test_support::contents;

class SaveFlowTest : public RootTest {
 protected:
  SaveFlowTest() {
    // The fake picker is installed before the root is made and before any save is requested; the
    // folder is emptied first so that files from an earlier run under the same process id cannot
    // affect the tests.
    toolkit::portal::set_picker_service(picker);
    folder = fs::temp_directory_path() / ("vantry-save-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    make_refreshed_root();
    // OpenScan followed by ScanFinished leaves the single page under review, which is where every
    // test starts.
    handle(*root, OpenScan{});
    handle(*root, ScanFinished{scanned()});
  }
  ~SaveFlowTest() override {
    // The picker is reset to none so that later tests do not reach this fixture's fake after it is
    // gone.
    toolkit::portal::set_picker_service(nullptr);
    fs::remove_all(folder);
  }
  // Saves through the picker: press, answer with the path, run the thread.
  void save(AppMessage message, const fs::path& path) {
    handle(*root, std::move(message));
    // Answering alone is not enough: step() lets the root take the picker's answer, and settle()
    // runs the write job and takes its outcome.
    picker->answer(Chosen{path});
    step();
    settle();
  }
  std::vector<fs::path> leftovers() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // Temporary files start with ".vantry-", so an empty result shows that a save, whether it
      // succeeded or failed, cleaned up after itself.
      if (entry.path().filename().string().starts_with(".vantry-")) found.push_back(entry.path());
    }
    return found;
  }

  std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
  fs::path folder;
};

TEST_F(SaveFlowTest, EachKindOpensItsOwnPickerOneAtATime) {
  handle(*root, SavePage{});
  ASSERT_EQ(picker->pending.size(), 1u);
  EXPECT_EQ(picker->pending[0].request.title, "Save scanned page");
  EXPECT_EQ(picker->pending[0].request.accept_label, "Save");
  EXPECT_EQ(picker->pending[0].request.suggested_name, "Scanned page.png");
  EXPECT_EQ(picker->pending[0].request.picker_thread_name, "vantry-scan-save-picker");
  EXPECT_TRUE(picker->pending[0].request.filters.empty());
  // Only one picker may be open at a time, so this request adds nothing. After the cancel has been
  // taken, the document picker opens, and save_whole_document records which kind of save is under
  // way.
  handle(*root, SaveDocument{});  // the page picker is still open
  EXPECT_EQ(picker->pending.size(), 1u);
  picker->answer(Cancelled{});
  step();
  handle(*root, SaveDocument{});
  ASSERT_EQ(picker->pending.size(), 1u);
  EXPECT_EQ(picker->pending[0].request.title, "Save scanned document");
  EXPECT_EQ(picker->pending[0].request.suggested_name, "Scanned document.pdf");
  EXPECT_EQ(picker->pending[0].request.picker_thread_name, "vantry-scan-document-save-picker");
  EXPECT_TRUE(root->save_whole_document);
}

// The PNG's colour type (IHDR byte 25): 0 grey, 2 RGB, 6 RGBA.
int png_colour_type(const std::string& file) {
  // The 8-byte signature, 4-byte length, 4-byte chunk type, 4-byte width, 4-byte height and 1-byte
  // bit depth put the colour type at offset 25; anything shorter than 33 bytes or without the
  // signature gives -1.
  if (file.size() < 33 || !file.starts_with("\x89PNG\r\n\x1a\n")) return -1;
  return static_cast<unsigned char>(file[25]);
}

TEST_F(SaveFlowTest, APageIsWrittenAsARealImageOfWhatTheReviewShows) {
  // The chosen name has no extension, so ".png" is added and the file lands at receipt.png.
  save(SavePage{}, folder / "receipt");
  // The grey test page, whatever bytes the scanner delivered.
  EXPECT_EQ(png_colour_type(contents(folder / "receipt.png")), 0);
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Scanned page saved");
  EXPECT_EQ(root->notice->detail, "Saved receipt.png.");
  EXPECT_TRUE(shows("Scanned page saved"));  // on the review, not the dashboard

  ScannedPage colour = scanned();
  std::vector<std::uint8_t> pixels(std::size_t{8} * 6 * 4, 90);
  // Changing one byte of the first pixel makes the page coloured, so it is written as RGB (type
  // 2), not grey and not with alpha.
  pixels[0] = 200;
  colour.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels));
  handle(*root, ScanFinished{colour});
  save(SavePage{}, folder / "colour.png");
  EXPECT_EQ(png_colour_type(contents(folder / "colour.png")), 2);
  save(SavePage{}, folder / "asked.ppm");
  // The ".ppm" name is kept, which gives a binary PPM: the header "P6" for 8 by 6 with a maximum
  // of 255, then the first pixel's bytes as set above.
  EXPECT_TRUE(contents(folder / "asked.ppm").starts_with("P6\n8 6\n255\n\xc8Z"));
}

// The picker asks about the name it answers with; when the app then adds
// the extension and a file of that name exists, it asks about that name.
TEST_F(SaveFlowTest, AFileUnderTheNameWithTheExtensionAddedIsNotReplacedUnasked) {
  std::ofstream(folder / "report.pdf") << "earlier";
  handle(*root, SaveDocument{});
  ASSERT_EQ(picker->pending.size(), 1u);
  EXPECT_EQ(picker->pending[0].request.extension_when_none, "pdf");
  // The picker answers "report"; the app adds "pdf", finds report.pdf already there, and reopens
  // the picker with that full path suggested instead of replacing the file.
  picker->answer(Chosen{folder / "report"});
  step();
  settle();
  EXPECT_EQ(contents(folder / "report.pdf"), "earlier");
  ASSERT_EQ(picker->pending.size(), 1u);
  EXPECT_EQ(picker->pending[0].request.suggested_name, (folder / "report.pdf").string());
  EXPECT_EQ(picker->pending[0].request.title, "Save scanned document");
  EXPECT_TRUE(root->save_whole_document);

  // A second answer that names the existing file counts as confirmed, so it is replaced with the
  // PDF.
  picker->answer(Chosen{folder / "report.pdf"});  // confirmed in the picker
  step();
  settle();
  EXPECT_TRUE(contents(folder / "report.pdf").starts_with("%PDF-1.7"));
  EXPECT_EQ(root->notice->detail, "Saved report.pdf.");

  // Where nothing is in the way the name is written at once.
  save(SavePage{}, folder / "receipt");
  EXPECT_EQ(png_colour_type(contents(folder / "receipt.png")), 0);
  EXPECT_TRUE(picker->pending.empty());
}

TEST_F(SaveFlowTest, ExtensionsAreAddedOnlyWhenTheNameHasNone) {
  const std::pair<const char*, const char*> cases[] = {{"receipt", "receipt.pdf"},
                                                       {"notes.txt", "notes.txt"},
                                                       {".scan", ".scan.pdf"},
                                                       {"a.b.c", "a.b.c"}};
  for (const auto& [chosen, written] : cases) {
    // The second argument picks pdf when true and png when false. ".scan" counts as having no
    // extension, so it becomes ".scan.pdf", while "notes.txt" and "a.b.c" keep their names.
    EXPECT_EQ(save_flow::with_extension(folder / chosen, true), folder / written);
  }
  EXPECT_EQ(save_flow::with_extension(folder / "page", false), folder / "page.png");
}

TEST_F(SaveFlowTest, TheDocumentIsAPdfOfThePagesAsTheyWereWhenTheLocationWasChosen) {
  handle(*root, ScanFinished{scanned()});
  handle(*root, SaveDocument{});
  // The second ScanFinished made two pages. They are fixed once the answer is taken by step(), so
  // deleting one before settle() still writes "/Count 2". The ".txt" name is kept, but the content
  // is still a PDF.
  picker->answer(Chosen{folder / "notes.txt"});
  step();
  handle(*root, DeletePage{});  // after the location was chosen: the file keeps both
  settle();
  const std::string pdf = contents(folder / "notes.txt");
  ASSERT_TRUE(pdf.starts_with("%PDF-1.7"));
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
  EXPECT_EQ(root->notice->title, "Scanned document saved");
  EXPECT_EQ(root->notice->detail, "Saved notes.txt.");
}

// The review page's "File size" decides how grey pages are stored; each
// page keeps the size its resolution gives it.
TEST_F(SaveFlowTest, TheFileSizeChoiceAndEachPagesResolutionReachTheDocument) {
  const std::pair<std::size_t, const char*> cases[] = {
      {0, "/Filter /DCTDecode"}, {1, "/Filter /DCTDecode"}, {2, "/Filter /FlateDecode"}};
  for (const auto& [choice, filter] : cases) {
    root->file_size_choice->set(choice);
    const fs::path path = folder / ("size " + std::to_string(choice) + ".pdf");
    save(SaveDocument{}, path);
    const std::string pdf = contents(path);
    EXPECT_NE(pdf.find(filter), std::string::npos) << choice;
  }
  ScannedPage coarse = scanned();
  coarse.width = 150;
  coarse.height = 300;
  coarse.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::size_t{150} * 300 * 4, 90);
  // 150 × 300 pixels at 150 dpi is 1 × 2 inches, and at 72 points to the inch that gives the
  // MediaBox 72 × 144.
  coarse.dpi = 150;
  handle(*root, ScanFinished{coarse});
  save(SaveDocument{}, folder / "sizes.pdf");
  const std::string pdf = contents(folder / "sizes.pdf");
  EXPECT_NE(pdf.find("/MediaBox [0 0 72 144]"), std::string::npos);  // 1 x 2 inches
}

TEST_F(SaveFlowTest, AFailedSaveSaysSoAndLeavesTheEarlierFileAndNoTemporaryFile) {
  std::ofstream(folder / "kept.png") << "earlier";
  // With the folder left readable and enterable only, the page save must fail; when the process
  // can write anyway, that half is skipped.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const bool writable_anyway = ::access(folder.c_str(), W_OK) == 0;  // root ignores modes
  if (!writable_anyway) {
    save(SavePage{}, folder / "kept.png");
    EXPECT_EQ(root->notice->title, "Could not save scanned page");
    EXPECT_EQ(root->notice->detail, "Choose another location and try again.");
    EXPECT_EQ(contents(folder / "kept.png"), "earlier");
  }
  // Write access is restored so that the second half and the fixture's cleanup can use the folder;
  // the missing subfolder then makes the document save fail.
  fs::permissions(folder, fs::perms::owner_all);
  save(SaveDocument{}, folder / "missing" / "doc.pdf");
  EXPECT_EQ(root->notice->title, "Could not save scanned document");
  EXPECT_FALSE(root->notice->success);
  EXPECT_TRUE(leftovers().empty());
}

// A real full disk and a real read-only folder (tmpfs mounts, which need
// privileges): the kind's failure notice, and the earlier file as it was.
TEST_F(SaveFlowTest, AFullDiskOrAReadOnlyFolderGivesTheFailureNotice) {
  for (const bool read_only : {false, true}) {
    // Each pass makes its own small mount, which is filled in the first pass and made read-only in
    // the second.
    test_support::SmallMount mount;
    if (!mount.available()) VANTRY_SKIP_WITHOUT("mounting a tmpfs is not allowed here");
    std::ofstream(mount.path() / "kept.pdf") << "earlier";
    ASSERT_TRUE(read_only ? mount.make_read_only() : mount.fill());
    save(SaveDocument{}, mount.path() / "kept.pdf");
    EXPECT_EQ(root->notice->title, "Could not save scanned document") << read_only;
    EXPECT_EQ(root->notice->detail, "Choose another location and try again.") << read_only;
    EXPECT_FALSE(root->notice->success);
    // A page save to a new name on the same mount must fail too and must leave no file behind.
    save(SavePage{}, mount.path() / "new.png");
    EXPECT_EQ(root->notice->title, "Could not save scanned page") << read_only;
    EXPECT_EQ(contents(mount.path() / "kept.pdf"), "earlier") << read_only;
    EXPECT_FALSE(fs::exists(mount.path() / "new.png")) << read_only;
  }
}

TEST_F(SaveFlowTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheMask) {
  std::ofstream(folder / "shared.png") << "old";
  fs::permissions(folder / "shared.png", fs::perms(0644));
  save(SavePage{}, folder / "shared.png");
  EXPECT_EQ(png_colour_type(contents(folder / "shared.png")), 0);
  EXPECT_EQ(fs::status(folder / "shared.png").permissions(), fs::perms(0644));
  // umask can only be read by setting it, so 022 is set briefly and the old mask put back; a new
  // file is then expected to get 0666 with the mask's bits removed.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  save(SavePage{}, folder / "new.png");
  EXPECT_EQ(static_cast<mode_t>(fs::status(folder / "new.png").permissions()), 0666 & ~mask);
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(SaveFlowTest, ANameThatIsNotUtf8IsCalledThePage) {
  // A name whose bytes are not valid UTF-8 is not echoed back; the notice says "the page" instead.
  save(SavePage{}, folder / "caf\xe9.png");
  EXPECT_EQ(root->notice->detail, "Saved the page.");
}

TEST_F(SaveFlowTest, APickerThatFailsSaysSoOnTheScanPage) {
  handle(*root, SavePage{});
  // Clearing the pending request drops it unanswered, which the root sees on the next step() as a
  // failed picker; save_whole_document stays false because this was a page save.
  picker->pending.clear();  // the dialog vanished without an answer
  step();
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Could not open the file picker");
  EXPECT_EQ(root->notice->detail, "Try saving the scanned page again.");
  EXPECT_FALSE(root->save_whole_document);
}

}  // namespace
}  // namespace vantry
