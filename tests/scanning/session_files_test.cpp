// Unsaved pages on disk: what a crash leaves must come back whole, in order
// and with its text, and a damaged folder must give what it can.
#include "scanning/session_files.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scanning/session_keeper.h"

namespace vantry::scanning {
namespace {

namespace fs = std::filesystem;

// An 8 x 6 picture in `format` whose samples start at `level` and climb, so
// that a sample out of place shows.
SharedBytes picture(std::uint8_t level, imaging::PixelFormat format) {
  // The buffer holds width × height × bytes per pixel, which for kGray8 is the 48 samples that the
  // grey pixmap size check below counts on.
  std::vector<std::uint8_t> bytes(std::size_t{8} * 6 * imaging::bytes_per_pixel(format));
  // Samples climb by one from `level` and the cast wraps past 255, so level 250 gives 4 at i = 10;
  // a shifted or swapped sample changes the buffer.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(level + i);
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// Apart from id, text, level and format every field is fixed, so two calls with the same arguments
// build equal pages, and the tests use that to make expected values.
ScannedPage page(std::uint64_t id, std::string text, std::uint8_t level = 200,
                 imaging::PixelFormat format = imaging::PixelFormat::kGray8) {
  ScannedPage p;
  p.id = id;
  p.status = "Recognized 1 words.";
  p.language = "English";
  p.text = text;
  ocr::RecognizedText words;
  words.language = "eng";
  words.rotation_degrees = 1.5;
  // The words carry a turn of 3 while the page's own quarter_turns keeps its default; the tests
  // below cut "quarter_turns":3, out of the record to reach this value.
  words.quarter_turns = 3;
  words.words.push_back({text, 1, 2, 3, 4, 0.75f, 1, 1, 1, 1, 1});
  p.words = std::make_shared<const ocr::RecognizedText>(words);
  p.pixels = picture(level, format);
  p.format = format;
  p.width = 8;
  p.height = 6;
  p.dpi = 150;
  return p;
}

void write_raw(const fs::path& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of this statement, so the file holds
  // exactly `bytes` before anything reads it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SessionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantry-session-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // dir_ is a subfolder that does not exist yet, so the code under test creates it and the
    // permission check below sees the mode that code gives it.
    dir_ = fs::path(pattern) / "session";
  }
  void TearDown() override { fs::remove_all(dir_.parent_path()); }

  void keep(const std::vector<ScannedPage>& pages) {
    std::vector<std::uint64_t> ids;
    for (const auto& p : pages) {
      ASSERT_TRUE(write_page_files(dir_, p));
      ids.push_back(p.id);
    }
    // The order is written after every page's files and lists ids as the pages were passed, not
    // sorted.
    ASSERT_TRUE(write_order(dir_, ids));
  }

  fs::path dir_;
};

TEST_F(SessionFiles, PagesComeBackInOrderByteForByteWithTheirText) {
  using imaging::PixelFormat;
  keep({page(7, "seven", 10, PixelFormat::kRgb8), page(3, "three", 20),
        page(9, "nine", 30, PixelFormat::kRgb8)});
  // Only the owner may read, write or enter the folder that holds the pages.
  EXPECT_EQ(fs::status(dir_).permissions() & fs::perms::all, fs::perms::owner_all);
  const auto ids = read_order(dir_);
  // Ids come back as written, 7, 3, 9, so page 3 is the middle page.
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{7, 3, 9}));
  const auto recovered = read_pages(dir_, ids);
  ASSERT_EQ(recovered.pages.size(), 3u);
  EXPECT_EQ(recovered.unreadable, 0u);
  const auto expected = page(3, "three", 20);
  const auto& back = recovered.pages[1];
  EXPECT_EQ(back.id, 3u);
  EXPECT_EQ(back.text, "three");
  EXPECT_EQ(back.status, expected.status);
  EXPECT_EQ(back.language, "English");
  ASSERT_TRUE(back.words);
  EXPECT_EQ(back.words->words, expected.words->words);
  EXPECT_DOUBLE_EQ(back.words->rotation_degrees, 1.5);
  EXPECT_EQ(back.words->quarter_turns, 3);
  EXPECT_EQ(back.width, 8u);
  EXPECT_EQ(back.dpi, 150);
  // Each picture comes back in its own form, sample for sample.
  for (const auto& [at, kept] :
       {std::pair{0, page(7, "", 10, PixelFormat::kRgb8)}, std::pair{1, expected},
        std::pair{2, page(9, "", 30, PixelFormat::kRgb8)}}) {
    // The rebuilt pages have other text, but their pixels depend only on level and format, so they
    // stand for the pictures that were kept.
    const auto& got = recovered.pages[static_cast<std::size_t>(at)];
    ASSERT_TRUE(got.pixels);
    EXPECT_EQ(got.format, kept.format) << at;
    EXPECT_EQ(*got.pixels, *kept.pixels) << at;
  }
}

// Pages kept before turned pages were read upright have no turn: their
// words lie on the page as scanned.
TEST_F(SessionFiles, WordsKeptWithoutATurnLieOnThePageAsScanned) {
  keep({page(4, "four")});
  // The record page-<id>.json is edited as text, cutting the word list's turn so that the reader
  // sees a record without it.
  const fs::path record = dir_ / "page-4.json";
  std::ifstream in(record, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  in.close();
  const std::string turn = "\"quarter_turns\":3,";
  ASSERT_NE(text.find(turn), std::string::npos) << text;
  write_raw(record, text.erase(text.find(turn), turn.size()));
  const auto back = read_pages(dir_, {4});
  ASSERT_EQ(back.pages.size(), 1u);
  ASSERT_TRUE(back.pages[0].words);
  EXPECT_EQ(back.pages[0].words->quarter_turns, 0);
  EXPECT_EQ(back.pages[0].words->words.size(), 1u);
}

// A page comes back shown as it was: with its own turn, or, kept before
// pages had one, as its words were read, or else as scanned.
TEST_F(SessionFiles, APageComesBackTurnedAsItWasShown) {
  ScannedPage kept = page(5, "five");
  // The page's own turn of 1 differs from the words' 3 set by page(), so the record holds both
  // keys and the reader's choice shows.
  kept.quarter_turns = 1;
  keep({kept});
  const fs::path record = dir_ / "page-5.json";
  struct Case {
    const char* removed;  // from the kept record, before reading it back
    int turn;
  };
  for (const Case c :
       {Case{"", 1}, Case{"\"quarter_turns\":1,", 3}, Case{"\"quarter_turns\":3,", 0}}) {
    SCOPED_TRACE(c.removed);
    // Each case rereads the file that the previous case left, so removals add up: nothing gives
    // turn 1, cutting the page's turn falls back to the words' 3, and cutting that too gives 0.
    std::ifstream in(record, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    in.close();
    const std::string removed = c.removed;
    if (!removed.empty()) {
      ASSERT_NE(text.find(removed), std::string::npos) << text;
      write_raw(record, text.erase(text.find(removed), removed.size()));
    }
    const auto back = read_pages(dir_, {5});
    ASSERT_EQ(back.pages.size(), 1u);
    EXPECT_EQ(back.pages[0].quarter_turns, c.turn);
  }
}

// The picture on disk is a portable pixmap anyone can open: grey as P5 and
// colour as P6, whatever the page's buffer holds beyond its pixels; an
// RGBA picture loses only its alpha.
TEST_F(SessionFiles, PicturesAreKeptAsGreyOrColourPixmaps) {
  using imaging::PixelFormat;
  auto rgba = page(5, "rgba", 40, PixelFormat::kRgba8);
  keep({page(1, "grey"), page(2, "colour", 0, PixelFormat::kRgb8), rgba});
  auto head = [&](std::uint64_t id) {
    std::ifstream in(dir_ / ("page-" + std::to_string(id) + ".image"), std::ios::binary);
    std::string magic(2, ' ');
    in.read(magic.data(), 2);
    return magic;
  };
  EXPECT_EQ(head(1), "P5");
  EXPECT_EQ(head(2), "P6");
  EXPECT_EQ(head(5), "P6");
  // The grey file is the 11-byte header P5, 8 6, 255 with its newlines plus one byte per pixel, 8
  // × 6 = 48, so 59 bytes in all.
  EXPECT_EQ(fs::file_size(dir_ / "page-1.image"), std::string("P5\n8 6\n255\n").size() + 48);
  const auto back = read_pages(dir_, {5});
  ASSERT_EQ(back.pages.size(), 1u);
  EXPECT_EQ(back.pages[0].format, PixelFormat::kRgb8);
  ASSERT_EQ(back.pages[0].pixels->size(), 8u * 6 * 3);
  // In the RGBA source pixel 1 starts at byte 4, but once the alpha is dropped it starts at byte
  // 3, so these two samples must match.
  EXPECT_EQ((*back.pages[0].pixels)[3], (*rgba.pixels)[4]);
}

TEST_F(SessionFiles, ADamagedFolderGivesWhatIsWholeAndCountsTheRest) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& dir);
  };
  // Every case damages only page 2 and leaves the order and pages 1 and 3 whole; the cut image
  // keeps a valid header but only 2 of its 48 samples.
  const Case cases[] = {
      {"image missing", [](const fs::path& d) { fs::remove(d / "page-2.image"); }},
      {"image cut short",
       [](const fs::path& d) { write_raw(d / "page-2.image", "P5\n8 6\n255\nab"); }},
      {"record not JSON", [](const fs::path& d) { write_raw(d / "page-2.json", "{\"status\": "); }},
      {"record missing a field", [](const fs::path& d) { write_raw(d / "page-2.json", "{}"); }},
      {"image is no picture", [](const fs::path& d) { write_raw(d / "page-2.image", "hello"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so one case's damage does not carry into the next.
    fs::remove_all(dir_);
    keep({page(1, "one"), page(2, "two"), page(3, "three")});
    c.damage(dir_);
    // The order file is intact and still names page 2, so the reader has to skip that page and
    // count it.
    const auto recovered = read_pages(dir_, read_order(dir_));
    ASSERT_EQ(recovered.pages.size(), 2u);
    EXPECT_EQ(recovered.pages[0].text, "one");
    EXPECT_EQ(recovered.pages[1].text, "three");
    EXPECT_EQ(recovered.unreadable, 1u);
  }
}

TEST_F(SessionFiles, WithoutAReadableOrderThePageRecordsSayWhatThereIs) {
  keep({page(12, "twelve"), page(4, "four")});
  // With the order unreadable, and then missing, read_order falls back to the page records and
  // lists their ids ascending, 4 before 12, not in the kept order 12, 4.
  write_raw(dir_ / "order.json", "garbage");
  EXPECT_EQ(read_order(dir_), (std::vector<std::uint64_t>{4, 12}));
  fs::remove(dir_ / "order.json");
  EXPECT_EQ(read_order(dir_), (std::vector<std::uint64_t>{4, 12}));
  EXPECT_TRUE(read_order(dir_ / "nothing-here").empty());
}

TEST_F(SessionFiles, TheKeeperWritesInTheOrderAskedAndAnEmptyOrderEmptiesTheFolder) {
  SessionKeeper keeper(dir_);
  auto first = page(1, "one");
  keeper.keep_page(first);
  keeper.keep_page(page(2, "two"));
  keeper.keep_order({1, 2});
  // Level 90 gives page 1 a different picture, so the pixel check below tells the edit from the
  // first version.
  auto edited = page(1, "one, edited", 90);
  keeper.keep_page(edited);
  keeper.keep_order({2, 1});
  keeper.flush();
  auto recovered = read_pages(dir_, read_order(dir_));
  ASSERT_EQ(recovered.pages.size(), 2u);
  EXPECT_EQ(recovered.pages[1].text, "one, edited");
  EXPECT_EQ(*recovered.pages[1].pixels, *edited.pixels);
  keeper.keep_order({2});
  keeper.flush();
  EXPECT_FALSE(fs::exists(dir_ / "page-1.image"));
  EXPECT_FALSE(fs::exists(dir_ / "page-1.json"));
  keeper.keep_order({});
  keeper.flush();
  EXPECT_TRUE(read_order(dir_).empty());
  // Each entry other than order.json adds 1 through the bool, so any page file left behind makes
  // the count non-zero.
  std::size_t left = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    left += entry.path().filename() != "order.json";
  EXPECT_EQ(left, 0u);
}

TEST_F(SessionFiles, TheFolderFollowsTheStateHome) {
  const char* before = std::getenv("XDG_STATE_HOME");
  // The value is copied because the pointer from getenv may not survive the setenv calls below,
  // and it is put back at the end so later tests see the environment unchanged.
  const std::string saved = before ? before : "";
  ::setenv("XDG_STATE_HOME", "/somewhere/state", 1);
  EXPECT_EQ(default_session_folder(), fs::path("/somewhere/state/vantry/session"));
  ::setenv("XDG_STATE_HOME", "relative/ignored", 1);
  // A relative value is ignored: the folder still ends in session but does not start with
  // "relative" (rfind with position 0 is a prefix test).
  EXPECT_EQ(default_session_folder().filename(), "session");
  EXPECT_NE(default_session_folder().string().rfind("relative", 0), 0u);
  if (before) {
    ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_STATE_HOME");
  }
}

}  // namespace
}  // namespace vantry::scanning
