// Unsaved pages on disk: what a crash leaves must come back whole, in order
// and with its text, and a damaged folder must give what it can.
#include "scanning/session_files.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scanning/session_keeper.h"

namespace vantry::scanning {
namespace {

namespace fs = std::filesystem;

// A grey PNM picture whose pixels all hold `level`, as a scanner gives it.
SharedBytes pnm_page(std::uint32_t width, std::uint32_t height, std::uint8_t level) {
  const std::string header =
      "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  bytes.resize(bytes.size() + std::size_t{width} * height, level);
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

ScannedPage page(std::uint64_t id, std::string text, std::uint8_t level = 200) {
  ScannedPage p;
  p.id = id;
  p.status = "Recognized 1 words.";
  p.language = "English";
  p.text = text;
  ocr::RecognizedText words;
  words.language = "eng";
  words.rotation_degrees = 1.5;
  words.words.push_back({text, 1, 2, 3, 4, 0.75f, 1, 1, 1, 1, 1});
  p.words = std::make_shared<const ocr::RecognizedText>(words);
  p.encoded = pnm_page(8, 6, level);
  p.width = 8;
  p.height = 6;
  p.dpi = 150;
  return p;
}

void write_raw(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SessionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantry-session-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = fs::path(pattern) / "session";
  }
  void TearDown() override { fs::remove_all(dir_.parent_path()); }

  void keep(const std::vector<ScannedPage>& pages) {
    std::vector<std::uint64_t> ids;
    for (const auto& p : pages) {
      ASSERT_TRUE(write_page_files(dir_, p));
      ids.push_back(p.id);
    }
    ASSERT_TRUE(write_order(dir_, ids));
  }

  fs::path dir_;
};

TEST_F(SessionFiles, PagesComeBackInOrderByteForByteWithTheirText) {
  keep({page(7, "seven", 10), page(3, "three", 20), page(9, "nine", 30)});
  EXPECT_EQ(fs::status(dir_).permissions() & fs::perms::all, fs::perms::owner_all);
  const auto ids = read_order(dir_);
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{7, 3, 9}));
  const auto recovered = read_pages(dir_, ids);
  ASSERT_EQ(recovered.pages.size(), 3u);
  EXPECT_EQ(recovered.unreadable, 0u);
  const auto expected = page(3, "three", 20);
  const auto& back = recovered.pages[1];
  EXPECT_EQ(back.id, 3u);
  EXPECT_EQ(*back.encoded, *expected.encoded);
  EXPECT_EQ(back.text, "three");
  EXPECT_EQ(back.status, expected.status);
  EXPECT_EQ(back.language, "English");
  ASSERT_TRUE(back.words);
  EXPECT_EQ(back.words->words, expected.words->words);
  EXPECT_DOUBLE_EQ(back.words->rotation_degrees, 1.5);
  EXPECT_EQ(back.width, 8u);
  EXPECT_EQ(back.dpi, 150);
  ASSERT_TRUE(back.pixels);
  EXPECT_EQ(back.pixels->size(), 8u * 6 * 4);
  EXPECT_EQ((*back.pixels)[0], 20);
}

TEST_F(SessionFiles, ADamagedFolderGivesWhatIsWholeAndCountsTheRest) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& dir);
  };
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
    fs::remove_all(dir_);
    keep({page(1, "one"), page(2, "two"), page(3, "three")});
    c.damage(dir_);
    const auto recovered = read_pages(dir_, read_order(dir_));
    ASSERT_EQ(recovered.pages.size(), 2u);
    EXPECT_EQ(recovered.pages[0].text, "one");
    EXPECT_EQ(recovered.pages[1].text, "three");
    EXPECT_EQ(recovered.unreadable, 1u);
  }
}

TEST_F(SessionFiles, WithoutAReadableOrderThePageRecordsSayWhatThereIs) {
  keep({page(12, "twelve"), page(4, "four")});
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
  auto edited = page(1, "one, edited", 90);
  keeper.keep_page(edited);
  keeper.keep_order({2, 1});
  keeper.flush();
  auto recovered = read_pages(dir_, read_order(dir_));
  ASSERT_EQ(recovered.pages.size(), 2u);
  EXPECT_EQ(recovered.pages[1].text, "one, edited");
  EXPECT_EQ(*recovered.pages[1].encoded, *edited.encoded);
  keeper.keep_order({2});
  keeper.flush();
  EXPECT_FALSE(fs::exists(dir_ / "page-1.image"));
  EXPECT_FALSE(fs::exists(dir_ / "page-1.json"));
  keeper.keep_order({});
  keeper.flush();
  EXPECT_TRUE(read_order(dir_).empty());
  std::size_t left = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    left += entry.path().filename() != "order.json";
  EXPECT_EQ(left, 0u);
}

TEST_F(SessionFiles, TheFolderFollowsTheStateHome) {
  const char* before = std::getenv("XDG_STATE_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_STATE_HOME", "/somewhere/state", 1);
  EXPECT_EQ(default_session_folder(), fs::path("/somewhere/state/vantry/session"));
  ::setenv("XDG_STATE_HOME", "relative/ignored", 1);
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
