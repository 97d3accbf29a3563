// The vantry-pdf program end to end: image files in, a checked PDF out, and
// an existing output left whole when anything goes wrong.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "background_program.h"
#include "environment.h"
#include "imaging/png.h"
#include "real_tools.h"
#include "run_program.h"

namespace {

using pdf_test::run_program;

// Returns the file's bytes unchanged; a file that cannot be opened reads as an empty string.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the program runs.
void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Each pixel is (3x, 5y, x^y), truncated to bytes. For example, (2, 3) gives (6, 15, 1), so
// neighbouring pixels differ and any lossy change is visible.
pdf_test::RgbImage gradient(std::uint32_t width, std::uint32_t height) {
  pdf_test::RgbImage image{width, height, {}};
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      image.pixels.insert(image.pixels.end(),
                          {std::uint8_t(x * 3), std::uint8_t(y * 5), std::uint8_t(x ^ y)});
    }
  }
  return image;
}

class VantryPdf : public testing::Test {
 protected:
  pdf_test::TemporaryDirectory dir;
  // out lives inside the fixture's fresh directory and is removed with it.
  std::string out = dir.file("out.pdf");
};

TEST_F(VantryPdf, BuildsOnePagePerImageWithItsText) {
  const auto first = gradient(64, 48);
  pdf_test::write_ppm(dir.file("first.ppm"), first);
  write_text(dir.file("first.txt"), "Quarterly report (draft)\n");
  // A PNG with varying alpha: the page shows it composited onto white paper.
  imaging::RgbaImage second{30, 20, std::vector<std::uint8_t>(30 * 20 * 4)};
  // Sample i is 11i mod 256, so alpha, every fourth byte, varies from pixel to pixel.
  for (std::size_t i = 0; i < second.pixels.size(); ++i) second.pixels[i] = std::uint8_t(i * 11);
  const auto png = imaging::encode_png(second);
  ASSERT_TRUE(png.has_value());
  std::ofstream(dir.file("second.png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), png->size());

  // Lossless quality lets pdfimages give back the exact samples compared below.
  ASSERT_EQ(run_program({VANTRY_PDF_PROGRAM, "--quality", "lossless", out, dir.file("first.ppm"),
                         "--text", dir.file("first.txt"), dir.file("second.png")})
                .exit_code,
            0);

  EXPECT_EQ(run_program({"qpdf", "--check", out}).exit_code, 0);
  EXPECT_NE(run_program({"pdftotext", out, "-"}).output.find("Quarterly report (draft)"),
            std::string::npos);
  ASSERT_EQ(run_program({"pdfimages", out, dir.file("img")}).exit_code, 0);
  // pdfimages numbers the extracted images in page order: img-000 for the first page, img-001 for
  // the second.
  EXPECT_TRUE(pdf_test::read_ppm(dir.file("img-000.ppm")).pixels == first.pixels);
  std::vector<std::uint8_t> second_rgb;
  for (std::size_t i = 0; i < second.pixels.size(); i += 4) {
    const unsigned alpha = second.pixels[i + 3];
    for (int c = 0; c < 3; ++c)
      second_rgb.push_back(
          std::uint8_t((second.pixels[i + c] * alpha + 255 * (255 - alpha) + 127) / 255));
  }
  EXPECT_TRUE(pdf_test::read_ppm(dir.file("img-001.ppm")).pixels == second_rgb);
}

struct ChoiceCase {
  std::vector<std::string> options;
  const char* listed;  // in pdfimages -list: encoding and ppi
};

TEST_F(VantryPdf, QualityAndDensityChoicesReachTheFile) {
  // Because the PPM states no density, the first case expects 300 ppi when --dpi is absent.
  pdf_test::write_ppm(dir.file("page.ppm"), gradient(64, 48));  // PPM states no density
  // Default and small quality both store JPEG; lossless lists as "image". The options work in
  // either order before the output path.
  const ChoiceCase cases[] = {
      {{}, "jpeg   no         3  0   300   300"},
      {{"--quality", "small", "--dpi", "150"}, "jpeg   no         3  0   150   150"},
      {{"--dpi", "72", "--quality", "lossless"}, "image  no         3  0    72    72"},
  };
  for (const ChoiceCase& c : cases) {
    std::vector<std::string> args = {VANTRY_PDF_PROGRAM};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {out, dir.file("page.ppm")});
    ASSERT_EQ(run_program(args).exit_code, 0);
    const auto list = run_program({"pdfimages", "-list", out});
    EXPECT_NE(list.output.find(c.listed), std::string::npos) << list.output;
  }
  // Each bad command line must end with status 2: an unknown quality, a zero, huge or suffixed
  // dpi, or a missing value. Failures while reading inputs give 1 instead, as the next test
  // expects.
  for (const std::vector<std::string>& misuse : {std::vector<std::string>{"--quality", "tiny"},
                                                 {"--dpi", "0"},
                                                 {"--dpi", "1e9"},
                                                 {"--dpi", "300dpi"},
                                                 {"--quality"}}) {
    std::vector<std::string> args = {VANTRY_PDF_PROGRAM};
    args.insert(args.end(), misuse.begin(), misuse.end());
    args.insert(args.end(), {out, dir.file("page.ppm")});
    EXPECT_EQ(run_program(args).exit_code, 2) << misuse[0];
  }
}

TEST_F(VantryPdf, FailureLeavesAnExistingOutputUntouched) {
  write_text(out, "previous document");
  write_text(dir.file("broken.png"), "\x89PNG\r\n\x1a\n but not really");
  pdf_test::write_ppm(dir.file("page.ppm"), gradient(8, 8));

  // These cases are an undecodable PNG after a good page, a missing image file and a missing text
  // file.
  const std::vector<std::vector<std::string>> failing = {
      {VANTRY_PDF_PROGRAM, out, dir.file("page.ppm"), dir.file("broken.png")},
      {VANTRY_PDF_PROGRAM, out, dir.file("missing.ppm")},
      {VANTRY_PDF_PROGRAM, out, dir.file("page.ppm"), "--text", dir.file("missing.txt")},
  };
  for (const auto& command : failing) {
    // command.back() labels which case failed.
    EXPECT_EQ(run_program(command).exit_code, 1) << command.back();
    EXPECT_EQ(read_text(out), "previous document");
  }
  // --text with no image before it is rejected as a command-line error, status 2, and out still
  // holds the old document.
  EXPECT_EQ(run_program({VANTRY_PDF_PROGRAM, out, "--text", dir.file("page.ppm")}).exit_code, 2);
  EXPECT_EQ(read_text(out), "previous document");
  // Nothing but the inputs and the old output remains in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(VantryPdf, ReplacesAnExistingOutputKeepingItsPermissions) {
  write_text(out, "previous document");
  // A mode other than the usual default shows whether the replacement keeps it rather than taking
  // fresh permissions.
  ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
  pdf_test::write_ppm(dir.file("page.ppm"), gradient(8, 8));

  ASSERT_EQ(run_program({VANTRY_PDF_PROGRAM, out, dir.file("page.ppm")}).exit_code, 0);
  // The old text was replaced by a PDF header.
  EXPECT_TRUE(read_text(out).starts_with("%PDF-1.7\n"));
  struct stat info {};
  ASSERT_EQ(::stat(out.c_str(), &info), 0);
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and ignores the
  // file-type bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A stand-in "tesseract" first on the search path: it records its process
// id, then reports one word, or sleeps when the language is "slow".
class VantryPdfOcr : public VantryPdf {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir.file("bin"));
    std::ofstream(dir.file("bin/tesseract"))
        << "#!/bin/sh\necho $$ > " << pid_file << ".new\nmv " << pid_file << ".new " << pid_file
        << "\n"
        << "if [ \"$4\" = slow ]; then exec sleep 120; fi\n"
        << "printf "
           "'level\\tpage_num\\tblock_num\\tpar_num\\tline_num\\tword_"
           "num\\tleft\\ttop\\twidth\\theight\\tconf\\ttext\\n'\n"
        << "printf '5\\t1\\t1\\t1\\t1\\t1\\t4\\t4\\t20\\t9\\t96\\tHello\\n'\n";
    // owner_all gives the owner read, write and execute, enough for execvp to run the script.
    std::filesystem::permissions(dir.file("bin/tesseract"), std::filesystem::perms::owner_all);
    saved_path = std::getenv("PATH");
    ::setenv("PATH", (dir.file("bin") + ":/usr/bin:/bin").c_str(), 1);
    pdf_test::write_ppm(dir.file("page.ppm"), gradient(64, 48));
  }
  void TearDown() override { ::setenv("PATH", saved_path.c_str(), 1); }

  std::string pid_file = dir.file("engine.pid");
  std::string saved_path;
};

TEST_F(VantryPdfOcr, LaysTheRecognisedWordsOverEachPageQuietlyWithoutATerminal) {
  const std::string errors = dir.file("errors.txt");
  // sh -c with "sh" as $0 runs the tool with standard error sent to a file. Standard output stays
  // on run_program's pipe, so the tool has no terminal at all.
  ASSERT_EQ(run_program({"sh", "-c", "exec \"$@\" 2>" + errors, "sh", VANTRY_PDF_PROGRAM, "--ocr",
                         "eng", out, dir.file("page.ppm"), dir.file("page.ppm")})
                .exit_code,
            0);
  EXPECT_EQ(read_text(errors), "");
  EXPECT_EQ(run_program({"qpdf", "--check", out}).exit_code, 0);
  // Each of the two pages gives "Hello", a blank line and pdftotext's form feed.
  EXPECT_EQ(run_program({"pdftotext", out, "-"}).output,
            "Hello\n\n\f"
            "Hello\n\n\f");
}

TEST_F(VantryPdfOcr, ShowsProgressOnATerminal) {
  // command -v succeeds only when script is on the search path.
  if (run_program({"sh", "-c", "command -v script"}).exit_code != 0)
    VANTRY_SKIP_WITHOUT("no script program");
  // script runs the tool on a terminal of its own and copies what it shows.
  const auto shown = run_program({"script", "-qec",
                                  std::string(VANTRY_PDF_PROGRAM) + " --ocr eng " + out + " " +
                                      dir.file("page.ppm") + " " + dir.file("page.ppm"),
                                  "/dev/null"});
  EXPECT_EQ(shown.exit_code, 0);
  // Progress names each page with the total count.
  EXPECT_NE(shown.output.find("page 1 of 2"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("page 2 of 2"), std::string::npos) << shown.output;
}

TEST_F(VantryPdfOcr, AnInterruptionStopsTheEngineAndLeavesNoFile) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    // Removing the record from the previous round lets the wait below see only this round's
    // engine.
    std::filesystem::remove(pid_file);
    test_support::BackgroundProgram tool(
        {VANTRY_PDF_PROGRAM, "--ocr", "slow", out, dir.file("page.ppm")});
    ASSERT_TRUE(tool.started());
    // Waiting for the record ensures the engine is running before the signal arrives.
    ASSERT_TRUE(test_support::wait_until([&] { return std::filesystem::exists(pid_file); }));
    const pid_t engine = std::stoi(test_support::file_text(pid_file));
    tool.send(signal_number);
    const auto status = tool.wait_for_end();
    ASSERT_TRUE(status.has_value());
    // The tool must end by the very signal it got, not by a normal exit.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number) << *status;
    // This is polled because the engine may end only after the tool has gone.
    EXPECT_TRUE(test_support::wait_until([&] { return test_support::is_gone(engine); }));
    // Only the stand-in's folder, its record and the page remain.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    // Directory order is unspecified, hence the sort; neither out.pdf nor any partial file may
    // remain.
    EXPECT_EQ(left, (std::vector<std::string>{"bin", "engine.pid", "page.ppm"})) << signal_number;
  }
}

}  // namespace
