// Time to the first-page picture the print page shows (720 pixels), for
// inputs at the large end of what people print.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "thumbnail/generate.h"

namespace {

// The size argument every `thumbnail::generate` call here receives.
constexpr std::uint32_t kPreviewSize = 720;

// A function-local static lets `main` set the folder once, from the temporary directory, before
// any benchmark reads it.
std::filesystem::path& input_folder() {
  static std::filesystem::path folder;
  return folder;
}

// At 300 dpi the painter's coordinates are device pixels, so the heading bar and the 55 lines,
// spaced 52 pixels from y 700, are laid out in those units.
void write_pdf(const std::filesystem::path& path, int pages) {
  QPdfWriter writer(QString::fromStdString(path.string()));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(300);
  QPainter painter(&writer);
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPointSize(11);
  painter.setFont(font);
  for (int page = 0; page < pages; ++page) {
    // The writer starts with one page open, so a new page is begun only before the second and
    // later pages.
    if (page > 0) writer.newPage();
    painter.fillRect(QRect(200, 200, 2000, 300), QColor(30, 60, 120));
    for (int line = 0; line < 55; ++line) {
      painter.drawText(
          200, 700 + line * 52,
          QStringLiteral(
              "Page %1, line %2: quarterly figures, notes and a few words more to fill it.")
              .arg(page + 1)
              .arg(line + 1));
    }
  }
}

// A camera-sized picture with smooth areas and fine noise, like a photo.
void write_jpeg(const std::filesystem::path& path) {
  // 6000 x 4000 is 24 million pixels, the size the benchmark name refers to.
  QImage image(6000, 4000, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 6000, 4000);
  sky.setColorAt(0, QColor(40, 90, 160));
  sky.setColorAt(1, QColor(230, 200, 120));
  painter.fillRect(image.rect(), sky);
  painter.end();
  auto* random = QRandomGenerator::global();
  // Only every third row gets noise. XOR with a value from 0 to 31 flips at most the low five bits
  // of each pixel, which in QRgb is the blue channel, so the gradient stays visible under the
  // noise.
  for (int y = 0; y < image.height(); y += 3) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] ^= random->bounded(32u);
  }
  image.save(QString::fromStdString(path.string()), "JPEG", 90);
}

void write_text(const std::filesystem::path& path) {
  // The size is checked before each write, so the file ends past 5 MiB by less than one line.
  std::ofstream out(path);
  const std::string line =
      "2024-05-01 12:00:00 printer office-laser accepted job 1234 from user with 3 pages\n";
  while (out.tellp() < 5 * 1024 * 1024) out << line;
}

// The path is built once outside the timed loop. Each iteration decodes the file afresh, and
// `DoNotOptimize` keeps the result from being discarded.
void preview(benchmark::State& state, const char* name, thumbnail::Category category) {
  const std::filesystem::path path = input_folder() / name;
  for (auto _ : state) {
    auto picture = thumbnail::generate(path, category, kPreviewSize);
    if (!picture) state.SkipWithError("no picture");
    benchmark::DoNotOptimize(picture);
  }
}

void BM_PdfFirstPageOf100(benchmark::State& state) {
  preview(state, "report.pdf", thumbnail::Category::kPdf);
}
void BM_Jpeg24Megapixels(benchmark::State& state) {
  preview(state, "camera.jpg", thumbnail::Category::kImage);
}
void BM_Text5Megabytes(benchmark::State& state) {
  preview(state, "log.txt", thumbnail::Category::kText);
}

// Results are reported in milliseconds, the scale of a decode.
BENCHMARK(BM_PdfFirstPageOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg24Megapixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text5Megabytes)->Unit(benchmark::kMillisecond);

}  // namespace

// Order matters here. QT_QPA_PLATFORM is set without overwriting, so a caller's choice stays. The
// GUI application must exist before any painter or font is used. The inputs are written before
// benchmark setup, so making them is never timed. The temporary directory and its files are
// removed when `main` returns.
int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  input_folder() = folder.path().toStdString();
  write_pdf(input_folder() / "report.pdf", 100);
  write_jpeg(input_folder() / "camera.jpg");
  write_text(input_folder() / "log.txt");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
