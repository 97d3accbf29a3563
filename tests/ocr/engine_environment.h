#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace ocr::testing {

// Gives each test a private, empty temporary directory (through TMPDIR), so
// that a temporary file left behind is seen, and restores the variables it
// touched afterwards.
class EngineEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_tmpdir_ = get("TMPDIR");
    saved_path_ = get("PATH");
    std::string pattern = (std::filesystem::temp_directory_path() / "vantry-ocr-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    tmp_ = root_ / "tmp";
    std::filesystem::create_directory(tmp_);
    ::setenv("TMPDIR", tmp_.c_str(), 1);
  }

  void TearDown() override {
    restore("TMPDIR", saved_tmpdir_);
    restore("PATH", saved_path_);
    std::filesystem::remove_all(root_);
  }

  bool temp_dir_is_empty() const { return std::filesystem::is_empty(tmp_); }

  std::filesystem::path root_;  // scratch space of the test, outside TMPDIR
  std::filesystem::path tmp_;   // what the code under test sees as TMPDIR

 private:
  static std::optional<std::string> get(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  std::optional<std::string> saved_tmpdir_;
  std::optional<std::string> saved_path_;
};

}  // namespace ocr::testing
