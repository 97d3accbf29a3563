// PNG writing on an A4 page at 300 dpi that looks like a scan: text-like
// strokes on paper with sensor noise, which is what decides deflate's speed.
// Our writer against libspng at its defaults (what most code would use).
#include <spng.h>

#include <random>

#include <benchmark/benchmark.h>

#include "imaging/luma.h"
#include "imaging/png.h"
#include "imaging/resize.h"

namespace {

// A4 at 300 dpi: 8.27 in × 300 ≈ 2480 and 11.69 in × 300 ≈ 3508.
constexpr std::uint32_t kWidth = 2480;
constexpr std::uint32_t kHeight = 3508;

const imaging::RgbaImage& scanned_page() {
  // Built once, on the first call, and shared by every benchmark that uses it.
  static const imaging::RgbaImage page = [] {
    imaging::RgbaImage p{kWidth, kHeight,
                         std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * 4)};
    // The fixed seed makes every run encode the same pixels, so sizes and times can be compared.
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 1.5f);
    for (std::uint32_t y = 0; y < kHeight; ++y) {
      for (std::uint32_t x = 0; x < kWidth; ++x) {
        // Ink lies in 24-row bands every 60 rows and in 7 of every 11 columns, inside 200-pixel
        // margins. For example, x=205, y=10 is ink, while y=30 is paper.
        const bool ink = (y % 60) < 24 && (x % 11) < 7 && x > 200 && x < kWidth - 200;
        const int base = ink ? 30 : 235;
        std::uint8_t* px = p.pixels.data() + (std::size_t{y} * kWidth + x) * 4;
        for (int c = 0; c < 3; ++c)
          px[c] = static_cast<std::uint8_t>(base + static_cast<int>(noise(rng)) + c);
        px[3] = 255;
      }
    }
    return p;
  }();
  return page;
}

const imaging::GrayImage& gray_page() {
  static const imaging::GrayImage page = *imaging::to_luma(scanned_page());
  return page;
}

template <typename Image>
void BM_EncodePng(benchmark::State& state, const Image& (*page)()) {
  const Image& image = page();  // made before timing starts
  std::size_t size = 0;
  for (auto _ : state) {
    auto png = imaging::encode_png(image);
    // Keeps the size of the last encoding and reports it in megabytes.
    size = png->size();
    benchmark::DoNotOptimize(png);
  }
  state.counters["MB"] = static_cast<double>(size) / 1e6;
}

void BM_SpngDefault(benchmark::State& state, bool rgba) {
  const auto& pixels = rgba ? scanned_page().pixels : gray_page().pixels;
  std::size_t size = 0;
  for (auto _ : state) {
    // Each iteration makes and frees its own context, so the setup is timed together with the
    // encoding.
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{kWidth,
                   kHeight,
                   8,
                   static_cast<std::uint8_t>(rgba ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA
                                                  : SPNG_COLOR_TYPE_GRAYSCALE),
                   0,
                   0,
                   0};
    spng_set_ihdr(ctx, &ihdr);
    spng_encode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    int error = 0;
    void* out = spng_get_png_buffer(ctx, &size, &error);
    // The buffer is freed in every iteration so that memory doesn't build up across the run.
    free(out);
    spng_ctx_free(ctx);
  }
  state.counters["MB"] = static_cast<double>(size) / 1e6;
}

void BM_ResizeToAnalysis(benchmark::State& state) {
  const imaging::GrayImage& gray = gray_page();
  // 848×1200 keeps the page's shape: 2480/3508 and 848/1200 both come to about 0.707.
  for (auto _ : state) benchmark::DoNotOptimize(imaging::resize_triangle(gray, 848, 1200));
}

BENCHMARK_CAPTURE(BM_EncodePng, gray_ours, gray_page)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpngDefault, gray_spng_default, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodePng, rgba_ours, scanned_page)->Unit(benchmark::kMillisecond);
// Fixed at two iterations instead of the count the library would choose.
BENCHMARK_CAPTURE(BM_SpngDefault, rgba_spng_default, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_ResizeToAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace
