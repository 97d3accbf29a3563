#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/tools/command_line.h"
#include "pdf/tools/files.h"
#include "run_program.h"

namespace {

using pdf_tool::parse_command_line;

std::expected<pdf_tool::PdfJob, std::string> parse(std::vector<std::string_view> args) {
  return parse_command_line(args);
}

TEST(ParseCommandLine, AttachesEachTextToTheImageBeforeIt) {
  const auto job = parse({"out.pdf", "a.png", "--text", "a.txt", "b.jpg", "c.ppm", "--text", "--text"});
  ASSERT_TRUE(job.has_value()) << job.error();
  EXPECT_EQ(job->output_path, "out.pdf");
  ASSERT_EQ(job->pages.size(), 3u);
  EXPECT_EQ(job->pages[0].image_path, "a.png");
  EXPECT_EQ(job->pages[0].text_path, "a.txt");
  EXPECT_EQ(job->pages[1].text_path, std::nullopt);
  EXPECT_EQ(job->pages[2].text_path, "--text");  // a file may be named like the option
}

TEST(ParseCommandLine, RejectsMisuse) {
  const std::vector<std::vector<std::string_view>> misuses = {
      {},
      {"out.pdf"},
      {"out.pdf", "--text", "a.txt"},
      {"out.pdf", "a.png", "--text"},
      {"out.pdf", "a.png", "--text", "a.txt", "--text", "b.txt"},
  };
  for (const auto& args : misuses) {
    EXPECT_FALSE(parse(args).has_value()) << args.size() << " arguments";
  }
}

TEST(ReplaceFile, CreatesANewFileWithTheUsualPermissions) {
  const pdf_test::TemporaryDirectory dir;
  const std::string path = dir.file("new.pdf");
  const std::vector<std::uint8_t> bytes = {'%', 'P', 'D', 'F', 0, 255};
  ASSERT_TRUE(pdf_tool::replace_file(path, bytes).has_value());
  EXPECT_EQ(pdf_tool::read_file(path).value(), bytes);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask);
}

TEST(ReplaceFile, FailsWithoutLeavingATemporaryFile) {
  const pdf_test::TemporaryDirectory dir;
  std::filesystem::create_directory(dir.file("taken"));
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  // The target is a directory: the rename step fails.
  const auto over_directory = pdf_tool::replace_file(dir.file("taken"), bytes);
  ASSERT_FALSE(over_directory.has_value());
  EXPECT_NE(over_directory.error().find("taken"), std::string::npos);
  EXPECT_FALSE(pdf_tool::replace_file(dir.file("missing/out.pdf"), bytes).has_value());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("taken")));
}

TEST(ReadFile, NamesTheFileItCannotRead) {
  const auto missing = pdf_tool::read_file("/nonexistent/page.png");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().find("/nonexistent/page.png"), std::string::npos);
}

}  // namespace
