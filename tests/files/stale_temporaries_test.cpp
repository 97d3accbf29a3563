// Temporary files a killed writer left behind are removed by the next write
// in that folder; nothing else is: not a live writer's, not a fresh one,
// not someone else's, not a name or kind of file that is not ours.
#include "files/stale_temporaries.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_contents.h"
#include "files/replacing_file.h"

namespace files {
namespace {

using test_support::bytes;
using test_support::contents;

namespace fs = std::filesystem;

// Sets a file's times two minutes back, as if it had been left long ago.
void age(const fs::path& path) {
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 120;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class StaleTemporaries : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantry-stale-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      found.insert(entry.path().filename().string());
    return found;
  }

  // A writer that is killed (SIGKILL) after making its temporary file;
  // returns that file's name.
  std::string killed_writer() {
    const auto before = names();
    const pid_t child = ::fork();
    if (child == 0) {
      auto file = ReplacingFile::create(dir_ / "report.pdf");
      if (file) ::raise(SIGKILL);
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (const auto& name : names()) {
      if (!before.contains(name)) return name;
    }
    ADD_FAILURE() << "the writer left no temporary file";
    return {};
  }

  fs::path dir_;
};

TEST_F(StaleTemporaries, NamesOfOurTemporaryFiles) {
  for (const char* name : {".vantry-Ab3xYz", ".vantry-pdf-q1W2e3"}) {
    EXPECT_TRUE(is_temporary_name(name)) << name;
  }
  for (const char* name : {".vantry-Ab3xY", ".vantry-Ab3xYz7", "vantry-Ab3xYz", ".vantry-Ab3x.z",
                           ".vantry-pdf-", ".vantry-report.pdf", "report.pdf"}) {
    EXPECT_FALSE(is_temporary_name(name)) << name;
  }
}

TEST_F(StaleTemporaries, WhatAKilledWriterLeftIsRemovedByTheNextWriteThere) {
  const std::string left = killed_writer();
  ASSERT_TRUE(is_temporary_name(left)) << left;
  // Just left: a writer that has not locked its file yet looks the same.
  ASSERT_TRUE(replace_file(dir_ / "other.pdf", bytes("x")).has_value());
  EXPECT_TRUE(names().contains(left));

  age(dir_ / left);
  ASSERT_TRUE(replace_file(dir_ / "report.pdf", bytes("new")).has_value());
  EXPECT_EQ(names(), (std::set<std::string>{"other.pdf", "report.pdf"}));
}

TEST_F(StaleTemporaries, OnlyOurOwnLeftoversAreRemoved) {
  // A live writer of this process holds its lock however old its file.
  auto live = ReplacingFile::create(dir_ / "live.pdf");
  ASSERT_TRUE(live.has_value());
  const std::string live_name = live->temporary().filename().string();
  age(live->temporary());

  std::ofstream(dir_ / ".vantry-pdf-Old123") << "an earlier version's";
  std::ofstream(dir_ / ".vantry-short") << "not our name";
  std::ofstream(dir_ / "notes.txt") << "the user's";
  fs::create_directory(dir_ / ".vantry-Folder");
  fs::create_symlink("notes.txt", dir_ / ".vantry-Link12");
  for (const char* name :
       {".vantry-pdf-Old123", ".vantry-short", "notes.txt", ".vantry-Folder", ".vantry-Link12"}) {
    age(dir_ / name);
  }
  const bool can_give_away = ::geteuid() == 0;
  if (can_give_away) {
    std::ofstream(dir_ / ".vantry-Theirs") << "another user's";
    ASSERT_EQ(::chown((dir_ / ".vantry-Theirs").c_str(), 65534, 65534), 0);
    age(dir_ / ".vantry-Theirs");
  }

  remove_stale_temporaries(dir_);
  std::set<std::string> kept = {live_name, ".vantry-short", "notes.txt", ".vantry-Folder",
                                ".vantry-Link12"};
  if (can_give_away) kept.insert(".vantry-Theirs");
  EXPECT_EQ(names(), kept);

  ASSERT_TRUE(std::move(*live).commit(bytes("done")).has_value());
  EXPECT_FALSE(names().contains(live_name));
  EXPECT_TRUE(names().contains("live.pdf"));
}

}  // namespace
}  // namespace files
