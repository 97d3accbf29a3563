// Writing a saved page or document over a file: links, long names, and the
// new content never readable by others before it has its final mode.
#include "scanning/save_file.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace vantry::scanning {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

class SaveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantry-save-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Files the save left beside its target.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".vantry-")) found.push_back(name);
    }
    return found;
  }

  fs::path dir_;
};

// Each link is kept and the file it leads to is written; a link to a file
// that does not exist yet makes that file.
TEST_F(SaveFile, WritesWhereASymbolicLinkLeadsAndKeepsTheLink) {
  struct Case {
    const char* name;
    fs::path link;
    fs::path link_to;  // as stored in the link
    fs::path written;
  };
  fs::create_directory(dir_ / "elsewhere");
  const Case cases[] = {
      {"relative", dir_ / "a.png", "elsewhere/a-target.png", dir_ / "elsewhere/a-target.png"},
      {"absolute", dir_ / "b.png", dir_ / "elsewhere/b-target.png",
       dir_ / "elsewhere/b-target.png"},
      {"dangling", dir_ / "c.png", "elsewhere/new.png", dir_ / "elsewhere/new.png"},
      {"chain", dir_ / "d.png", "a.png", dir_ / "elsewhere/a-target.png"},
  };
  std::ofstream(dir_ / "elsewhere/a-target.png") << "old";
  std::ofstream(dir_ / "elsewhere/b-target.png") << "old";
  for (const Case& c : cases) {
    fs::create_symlink(c.link_to, c.link);
    ASSERT_TRUE(write_file_replacing(c.link, bytes(c.name))) << c.name;
    EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
    EXPECT_EQ(fs::read_symlink(c.link), c.link_to) << c.name;
    EXPECT_EQ(contents(c.written), c.name) << c.name;
  }
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(SaveFile, ALinkThatLeadsInACircleIsAFailure) {
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  EXPECT_FALSE(write_file_replacing(dir_ / "loop-a", bytes("x")));
  EXPECT_TRUE(fs::is_symlink(dir_ / "loop-a"));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(SaveFile, SomethingOtherThanAFileIsNotReplaced) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  for (const char* name : {"pipe", "folder"}) {
    EXPECT_FALSE(write_file_replacing(dir_ / name, bytes("x"))) << name;
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(SaveFile, ANameOfTheLongestLegalLengthWorks) {
  const fs::path path = dir_ / (std::string(251, 'n') + ".png");  // 255 bytes
  ASSERT_TRUE(write_file_replacing(path, bytes("long")));
  EXPECT_EQ(contents(path), "long");
  EXPECT_TRUE(leftovers().empty());
}

// A private file replaced by a shared one's content: the temporary file is
// watched from its first write; it must stay 0600 until it is complete.
TEST_F(SaveFile, TheNewContentIsPrivateUntilComplete) {
  const fs::path path = dir_ / "shared.pdf";
  std::ofstream(path) << "old";
  fs::permissions(path, fs::perms(0644));
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir_.c_str(), IN_MODIFY), 0);
  const std::vector<std::uint8_t> big(std::size_t{64} << 20, 'x');
  bool written = false;
  std::thread writer([&] { written = write_file_replacing(path, big); });

  alignas(inotify_event) char buffer[4096];
  const ssize_t n = ::read(watch, buffer, sizeof buffer);
  ASSERT_GT(n, 0);
  const auto* event = reinterpret_cast<const inotify_event*>(buffer);
  struct stat info {};
  const bool seen = event->len > 0 && ::stat((dir_ / event->name).c_str(), &info) == 0;
  writer.join();
  ::close(watch);
  EXPECT_TRUE(written);
  if (!seen) GTEST_SKIP() << "the whole file was written before it could be looked at";
  EXPECT_TRUE(std::string(event->name).starts_with(".vantry-")) << event->name;
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));
}

}  // namespace
}  // namespace vantry::scanning
