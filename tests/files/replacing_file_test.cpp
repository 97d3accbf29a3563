// Writing a file over another: links, long names, modes, and the new
// content never readable by others before it has its final mode.
#include "files/replacing_file.h"
#include "file_contents.h"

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

namespace files {
namespace {

using test_support::bytes;
using test_support::contents;

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantry-replace-XXXXXX").string();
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
TEST_F(ReplaceFileTest, WritesWhereASymbolicLinkLeadsAndKeepsTheLink) {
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
    ASSERT_TRUE(replace_file(c.link, bytes(c.name)).has_value()) << c.name;
    EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
    EXPECT_EQ(fs::read_symlink(c.link), c.link_to) << c.name;
    EXPECT_EQ(contents(c.written), c.name) << c.name;
  }
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(ReplaceFileTest, ALinkThatLeadsInACircleIsAFailure) {
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  EXPECT_FALSE(replace_file(dir_ / "loop-a", bytes("x")).has_value());
  EXPECT_TRUE(fs::is_symlink(dir_ / "loop-a"));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(ReplaceFileTest, SomethingOtherThanAFileIsNotReplaced) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  for (const char* name : {"pipe", "folder"}) {
    EXPECT_FALSE(replace_file(dir_ / name, bytes("x")).has_value()) << name;
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(ReplaceFileTest, ANameOfTheLongestLegalLengthWorks) {
  const fs::path path = dir_ / (std::string(251, 'n') + ".png");  // 255 bytes
  ASSERT_TRUE(replace_file(path, bytes("long")).has_value());
  EXPECT_EQ(contents(path), "long");
  EXPECT_TRUE(leftovers().empty());
}

// A file made of parts held apart (a header before a shared picture) reads
// as the parts one after the other, empty parts included.
TEST_F(ReplaceFileTest, PartsAreWrittenInTheirOrder) {
  const auto head = bytes("P5\n2 1\n255\n");
  const auto body = bytes("ab");
  const std::vector<std::uint8_t> none;
  const std::span<const std::uint8_t> parts[] = {head, none, body};
  ASSERT_TRUE(replace_file_parts(dir_ / "page.image", parts).has_value());
  EXPECT_EQ(contents(dir_ / "page.image"), "P5\n2 1\n255\nab");
  EXPECT_TRUE(leftovers().empty());
  EXPECT_FALSE(replace_file_parts(dir_ / "missing" / "page.image", parts).has_value());
}

// A replaced file keeps its mode, a read-only one too (the question is the
// picker's); a new one gets 0666 less the creation mask, as editors make it.
TEST_F(ReplaceFileTest, ModesAreKeptAndNewFilesFollowTheMask) {
  const mode_t earlier = ::umask(027);
  const struct {
    const char* name;
    mode_t existing;  // 0: no file there yet
    mode_t expected;
  } cases[] = {
      {"shared", 0644, 0644},
      {"private", 0600, 0600},
      {"read-only", 0444, 0444},
      {"new", 0, 0640},
  };
  for (const auto& c : cases) {
    const fs::path path = dir_ / c.name;
    if (c.existing != 0) {
      std::ofstream(path) << "old";
      ::chmod(path.c_str(), c.existing);
    }
    ASSERT_TRUE(replace_file(path, bytes("new")).has_value()) << c.name;
    EXPECT_EQ(contents(path), "new") << c.name;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0) << c.name;
    EXPECT_EQ(info.st_mode & 07777, c.expected) << c.name;
  }
  ::umask(earlier);
  EXPECT_TRUE(leftovers().empty());
}

// A private file replaced by a shared one's content: the temporary file is
// watched from its first write; it must stay 0600 until it is complete.
TEST_F(ReplaceFileTest, TheNewContentIsPrivateUntilComplete) {
  const fs::path path = dir_ / "shared.pdf";
  std::ofstream(path) << "old";
  fs::permissions(path, fs::perms(0644));
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir_.c_str(), IN_MODIFY), 0);
  const std::vector<std::uint8_t> big(std::size_t{64} << 20, 'x');
  bool written = false;
  std::thread writer([&] { written = replace_file(path, big).has_value(); });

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
}  // namespace files
