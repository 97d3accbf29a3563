/*
 * Tests the command-line tool's parts: parse_command_line, which takes options first, then the
 * output path, then images each optionally followed by --text and a file; stated_density, which
 * reads a PNG pHYs chunk or a JFIF header; and the file helpers. replace_file and OutputFile write
 * into a short-named private temporary file and move it into place. They keep existing permissions
 * and symbolic links, refuse targets that are not regular files, and leave nothing behind on
 * failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/tools/command_line.h"
#include "pdf/tools/files.h"
#include "pdf/tools/image_density.h"
#include "run_program.h"

namespace {

using pdf_tool::parse_command_line;

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The braced string literals live for the whole program, so the string_view arguments stay valid.
std::expected<pdf_tool::PdfJob, std::string> parse(std::vector<std::string_view> args) {
  return parse_command_line(args);
}

TEST(ParseCommandLine, AttachesEachTextToTheImageBeforeIt) {
  // After c.ppm the first --text is the option and the second is taken as its file name.
  const auto job =
      parse({"out.pdf", "a.png", "--text", "a.txt", "b.jpg", "c.ppm", "--text", "--text"});
  ASSERT_TRUE(job.has_value()) << job.error();
  EXPECT_EQ(job->output_path, "out.pdf");
  ASSERT_EQ(job->pages.size(), 3u);
  EXPECT_EQ(job->pages[0].image_path, "a.png");
  EXPECT_EQ(job->pages[0].text_path, "a.txt");
  EXPECT_EQ(job->pages[1].text_path, std::nullopt);
  EXPECT_EQ(job->pages[2].text_path, "--text");  // a file may be named like the option
}

TEST(ParseCommandLine, OcrTakesALanguageAnOutputAndImages) {
  const auto job = parse({"--ocr", "eng+deu", "out.pdf", "a.png", "b.png"});
  ASSERT_TRUE(job.has_value()) << job.error();
  EXPECT_EQ(job->ocr_language, "eng+deu");
  EXPECT_EQ(job->output_path, "out.pdf");
  ASSERT_EQ(job->pages.size(), 2u);
  EXPECT_EQ(job->pages[1].image_path, "b.png");
  EXPECT_EQ(job->pages[1].text_path, std::nullopt);
  EXPECT_EQ(parse({"out.pdf", "a.png"})->ocr_language, std::nullopt);
}

TEST(ParseCommandLine, TakesQualityAndDensityFirst) {
  const auto job =
      parse({"--dpi", "600", "--quality", "small", "--ocr", "deu", "out.pdf", "a.png"});
  ASSERT_TRUE(job.has_value()) << job.error();
  EXPECT_EQ(job->dpi, 600);
  EXPECT_EQ(job->quality, pdf::Quality::kSmall);
  EXPECT_EQ(job->ocr_language, "deu");
  const auto plain = parse({"out.pdf", "a.png"});
  EXPECT_EQ(plain->dpi, 300);
  EXPECT_EQ(plain->quality, pdf::Quality::kStandard);
  EXPECT_EQ(parse({"--quality", "lossless", "out.pdf", "a.png"})->quality, pdf::Quality::kLossless);
}

// The pHYs chunk's length byte is phys.size() and its CRC is four zeros; an empty IDAT chunk ends
// the file.
std::vector<std::uint8_t> png_with(std::vector<std::uint8_t> phys) {
  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  file.insert(file.end(), 13 + 4, 0);  // header and CRC, not read
  if (!phys.empty()) {
    file.insert(file.end(), {0, 0, 0, static_cast<std::uint8_t>(phys.size()), 'p', 'H', 'Y', 's'});
    file.insert(file.end(), phys.begin(), phys.end());
    file.insert(file.end(), 4, 0);
  }
  file.insert(file.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0, 0, 0, 0});
  return file;
}

// The unit byte is followed by the x and y densities, each written big-endian.
std::vector<std::uint8_t> jfif_with(std::uint8_t unit, std::uint16_t x, std::uint16_t y) {
  return {0xFF,
          0xD8,
          0xFF,
          0xE0,
          0,
          16,
          'J',
          'F',
          'I',
          'F',
          0,
          1,
          1,
          unit,
          static_cast<std::uint8_t>(x >> 8),
          static_cast<std::uint8_t>(x),
          static_cast<std::uint8_t>(y >> 8),
          static_cast<std::uint8_t>(y),
          0,
          0,
          0xFF,
          0xD9};
}

struct DensityCase {
  const char* name;
  std::vector<std::uint8_t> file;
  std::optional<double> dpi;
};

TEST(StatedDensity, ReadsPngAndJfifDensitiesAndRefusesAbsurdOnes) {
  // 118 per cm times 2.54 gives 299.72 dpi; a unit of 0 states only an aspect ratio, so no density
  // is expected.
  const DensityCase cases[] = {
      // 11811 pixels a metre is 299.9994 dpi, as 300 dpi is stored.
      {"png 300 dpi", png_with({0, 0, 0x2E, 0x23, 0, 0, 0x2E, 0x23, 1}), 300},
      {"png 200 dpi", png_with({0, 0, 0x1E, 0xC2, 0, 0, 0x1E, 0xC2, 1}), 200},
      {"png aspect only", png_with({0, 0, 0, 1, 0, 0, 0, 1, 0}), std::nullopt},
      {"png without pHYs", png_with({}), std::nullopt},
      {"png of 1 dpi", png_with({0, 0, 0, 40, 0, 0, 0, 40, 1}), std::nullopt},
      {"png of 4 billion ppm", png_with({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1}),
       std::nullopt},
      {"png cut short", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0xFF}, std::nullopt},
      {"jfif 300 dpi", jfif_with(1, 300, 300), 300},
      {"jfif 118 per cm", jfif_with(2, 118, 118), 299.72},
      {"jfif aspect only", jfif_with(0, 1, 1), std::nullopt},
      {"jfif 0 dpi", jfif_with(1, 0, 0), std::nullopt},
      {"not a picture", {'P', '6', '\n'}, std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const DensityCase& c : cases) {
    const auto dpi = pdf_tool::stated_density(c.file);
    ASSERT_EQ(dpi.has_value(), c.dpi.has_value()) << c.name;
    if (dpi) {
      // Within 1e-9, so the PNG case must read 11811 pixels a metre as exactly 300, not 299.9994.
      EXPECT_NEAR(*dpi, *c.dpi, 1e-9) << c.name;
    }
  }
}

TEST(ParseCommandLine, RejectsMisuse) {
  // Each list is invalid: no images, --text before any image, --text with no file, two texts for
  // one image, --ocr with no image, and --ocr together with --text.
  const std::vector<std::vector<std::string_view>> misuses = {
      {},
      {"out.pdf"},
      {"out.pdf", "--text", "a.txt"},
      {"out.pdf", "a.png", "--text"},
      {"out.pdf", "a.png", "--text", "a.txt", "--text", "b.txt"},
      {"--ocr", "eng", "out.pdf"},
      {"--ocr", "eng", "out.pdf", "a.png", "--text", "a.txt"},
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
  // The umask can only be read by setting it, so the second call restores it; for umask 022 the
  // expected mode is 0644.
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
  // A missing parent directory must make the call fail too.
  EXPECT_FALSE(pdf_tool::replace_file(dir.file("missing/out.pdf"), bytes).has_value());
  // Only the directory "taken" is left: no temporary file survives either failure.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("taken")));
}

TEST(OutputFile, IsPrivateAndShortNamedUntilComplete) {
  const pdf_test::TemporaryDirectory dir;
  // 246 + 4 = 250 bytes.
  const std::string path =
      dir.file(std::string(246, 'n') + ".pdf");  // 250 bytes, the most a name may have
  auto file = pdf_tool::OutputFile::create(path);
  ASSERT_TRUE(file.has_value()) << file.error();
  std::vector<std::filesystem::path> present(std::filesystem::directory_iterator(dir.path()), {});
  ASSERT_EQ(present.size(), 1u);
  // Before commit the one entry is a short temporary name, so a target name at the length limit
  // still leaves room.
  EXPECT_LE(present[0].filename().string().size(), 20u);
  struct stat info {};
  ASSERT_EQ(::stat(present[0].c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  const std::vector<std::uint8_t> bytes = {'%', 'P', 'D', 'F'};
  // commit consumes the file; afterwards the target holds the bytes and is the only entry.
  ASSERT_TRUE(std::move(*file).commit(bytes).has_value());
  EXPECT_EQ(pdf_tool::read_file(path).value(), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(OutputFile, AnUnwrittenFileLeavesNothingBehind) {
  const pdf_test::TemporaryDirectory dir;
  { ASSERT_TRUE(pdf_tool::OutputFile::create(dir.file("out.pdf")).has_value()); }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ReplaceFile, WritesWhereASymbolicLinkLeadsAndKeepsTheLink) {
  const pdf_test::TemporaryDirectory dir;
  std::filesystem::create_directory(dir.file("real"));
  const std::vector<std::uint8_t> bytes = {7, 8, 9};
  struct Case {
    const char* name;
    std::string link;
    std::string link_to;  // as stored in the link
    std::string target;
  };
  const Case cases[] = {
      {"relative link to an existing file", dir.file("a.pdf"), "real/a.pdf",
       dir.file("real/a.pdf")},
      {"absolute link to a file not there yet", dir.file("b.pdf"), dir.file("real/b.pdf"),
       dir.file("real/b.pdf")},
      {"link to a link", dir.file("c.pdf"), "a.pdf", dir.file("real/a.pdf")},
  };
  // Given mode 0604 beforehand; the check after the loop shows that replacing through links keeps
  // the real file's permissions.
  write_file(dir.file("real/a.pdf"), "old");
  ::chmod(dir.file("real/a.pdf").c_str(), 0604);
  for (const Case& c : cases) {
    // Case c links to a.pdf, itself a link to real/a.pdf, so it writes real/a.pdf again.
    std::filesystem::create_symlink(c.link_to, c.link);
    ASSERT_TRUE(pdf_tool::replace_file(c.link, bytes).has_value()) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(c.link)) << c.name;
    EXPECT_EQ(std::filesystem::read_symlink(c.link), c.link_to) << c.name;
    EXPECT_EQ(pdf_tool::read_file(c.target).value(), bytes) << c.name;
  }
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("real/a.pdf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0604u);
  // real ends up holding just a.pdf and b.pdf.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("real")), {}), 2);
}

TEST(ReplaceFile, RefusesToReplaceAPipe) {
  const pdf_test::TemporaryDirectory dir;
  // Replacing must fail and leave the pipe itself in place.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  const auto result = pdf_tool::replace_file(dir.file("pipe"), std::vector<std::uint8_t>{1});
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().find("not a regular file"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ReadFile, NamesTheFileItCannotRead) {
  const auto missing = pdf_tool::read_file("/nonexistent/page.png");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().find("/nonexistent/page.png"), std::string::npos);
}

}  // namespace
