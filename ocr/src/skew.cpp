/*
 * Estimates how far a page is tilted from projection profiles. The page is scaled down to analysis
 * size and split into dark and light with Otsu's threshold. Its dark pixels are then projected
 * onto rows at 21 angles from -5 to +5 degrees. At the angle where text lines lie level, many dark
 * pixels fall into few rows, so the sum of squared row counts peaks there. The best angle is
 * returned only when it is not level and scores more than 8% above the level score.
 */
#include "ocr/skew.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "imaging/resize.h"
#include "rounding.h"

namespace ocr {
namespace {

// The search loop runs k from -10 to 10, and each angle is k / 2.
constexpr int kSearchSteps = 10;  // -5.0 to +5.0 degrees in steps of 0.5
constexpr double kSmallestCorrection = 0.4;
// The best score must exceed base * 108 / 100, that is, beat the level score by more than 8%.
constexpr std::uint64_t kRequiredGainPercent = 108;
constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

struct DarkPixel {
  std::uint16_t x;
  std::uint16_t y;
};

// The analysis picture is at most 1,200 pixels a side, so 16-bit positions
// suffice; listing the dark pixels once saves re-reading the picture for
// each of the 22 scorings.
std::vector<DarkPixel> dark_pixels(const imaging::GrayImage& image, std::uint8_t threshold) {
  std::vector<DarkPixel> dark;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.pixels.data() + std::size_t{y} * image.width;
    for (std::uint32_t x = 0; x < image.width; ++x) {
      if (row[x] <= threshold)
        dark.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    }
  }
  return dark;
}

std::uint64_t score(const std::vector<DarkPixel>& dark, std::uint32_t w, std::uint32_t h,
                    double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const double s = std::sin(radians);
  const double c = std::cos(radians);
  // A projected pixel can land about |sin| * w / 2 rows above or below the page. A margin of |sin|
  // * w on each side, plus 2 rows for rounding, keeps rounded rows inside the counters, and the
  // bounds check below still guards the rest.
  const auto margin = static_cast<std::int64_t>(std::ceil(std::fabs(s) * w)) + 2;
  const auto size = static_cast<std::int64_t>(h) + 2 * margin;
  std::vector<std::uint32_t> counters(static_cast<std::size_t>(size), 0);
  const double cx = (static_cast<double>(w) - 1.0) / 2.0;
  const double cy = (static_cast<double>(h) - 1.0) / 2.0;
  for (const DarkPixel& p : dark) {
    const double along = s * (p.x - cx) + c * (p.y - cy);
    // At 0 degrees s = 0 and c = 1, so along = y - cy and k = y + margin, which puts each pixel in
    // its own row.
    const std::int64_t k = detail::round_half_away(cy + along) + margin;
    if (k < 0 || k >= size) continue;
    std::uint32_t& counter = counters[static_cast<std::size_t>(k)];
    // A counter saturates at its maximum instead of wrapping to 0.
    if (counter != std::numeric_limits<std::uint32_t>::max()) ++counter;
  }
  std::uint64_t total = 0;
  for (std::uint32_t n : counters) {
    // Squaring rewards dark pixels that share rows: 100 of them in one row give 10,000, but spread
    // over 10 rows of 10 they give 1,000. If the total overflows, the score saturates at the
    // maximum, which still compares as the largest.
    if (__builtin_add_overflow(total, std::uint64_t{n} * n, &total)) return kU64Max;
  }
  return total;
}

std::array<std::uint64_t, 256> histogram_of(const imaging::GrayImage& image) {
  std::array<std::uint64_t, 256> histogram{};
  for (std::uint8_t v : image.pixels) ++histogram[v];
  return histogram;
}

// The best tilt of the search, if it beats the level position clearly.
std::optional<double> search(const std::vector<DarkPixel>& dark, std::uint32_t w, std::uint32_t h) {
  const std::uint64_t base = score(dark, w, h, 0.0);
  std::uint64_t best = base;
  double angle = 0.0;
  // k = 0 is scored again and equals base. Only a strictly larger score replaces best, so a tie
  // keeps the earlier angle, and a tie with level keeps 0.
  for (int k = -kSearchSteps; k <= kSearchSteps; ++k) {
    const double theta = k / 2.0;
    const std::uint64_t candidate = score(dark, w, h, theta);
    if (candidate > best) {
      best = candidate;
      angle = theta;
    }
  }
  std::uint64_t scaled = 0;
  // A product that overflows is saturated instead of wrapped. For example, a base of 1,000,000
  // requires best to exceed 1,080,000.
  if (__builtin_mul_overflow(base, kRequiredGainPercent, &scaled)) scaled = kU64Max;
  // Every candidate is a multiple of 0.5, so the 0.4 bound only rules out the level angle itself.
  if (std::fabs(angle) >= kSmallestCorrection && best > scaled / 100) return angle;
  return std::nullopt;
}

}  // namespace

// Scales the page so its longer side becomes kAnalysisSize, keeps the aspect ratio and rounds
// down. A page twice as wide as it is tall gets a height of kAnalysisSize / 2. The products are
// taken in 64 bits and capped before the division.
Size analysis_size(std::uint32_t width, std::uint32_t height) {
  const std::uint32_t longer = std::max(width, height);
  if (longer <= kAnalysisSize) return {width, height};
  const std::uint64_t cap = std::numeric_limits<std::uint32_t>::max();
  return {static_cast<std::uint32_t>(
              std::min<std::uint64_t>(std::uint64_t{width} * kAnalysisSize, cap) / longer),
          static_cast<std::uint32_t>(
              std::min<std::uint64_t>(std::uint64_t{height} * kAnalysisSize, cap) / longer)};
}

// Picks the threshold j that maximises the between-class variance weight_b * weight_f * (mean_b -
// mean_f)^2, where class b holds the values up to and including j. The default of 127 stays when
// no split gives a positive variance, as in a picture of a single grey value.
std::uint8_t otsu_threshold(const std::array<std::uint64_t, 256>& histogram) {
  std::uint64_t total = 0;
  double sum = 0.0;
  for (std::size_t j = 0; j < 256; ++j) {
    total += histogram[j];
    sum += static_cast<double>(j) * static_cast<double>(histogram[j]);
  }
  std::uint8_t threshold = 127;
  double best = 0.0, sum_b = 0.0;
  std::uint64_t weight_b = 0;
  for (std::size_t j = 0; j < 256; ++j) {
    weight_b += histogram[j];
    // Skips any split that leaves one class empty, which would otherwise divide by zero. sum_b is
    // not updated on an empty-start skip, but histogram[j] is 0 there, so nothing is lost.
    if (weight_b == 0 || weight_b == total) continue;
    const std::uint64_t weight_f = total - weight_b;
    sum_b += static_cast<double>(j) * static_cast<double>(histogram[j]);
    const double d =
        sum_b / static_cast<double>(weight_b) - (sum - sum_b) / static_cast<double>(weight_f);
    const double between =
        ((static_cast<double>(weight_b) * static_cast<double>(weight_f)) * d) * d;
    if (between > best) {
      best = between;
      threshold = static_cast<std::uint8_t>(j);
    }
  }
  return threshold;
}

// Lists the dark pixels again on every call; the search reuses one list instead.
std::uint64_t projection_score(const imaging::GrayImage& image, std::uint8_t threshold,
                               double degrees) {
  return score(dark_pixels(image, threshold), image.width, image.height, degrees);
}

std::optional<double> estimate_skew(const imaging::GrayImage& page) {
  // A page narrower or shorter than kMinSideForStraightening gets no estimate.
  if (page.width < kMinSideForStraightening || page.height < kMinSideForStraightening)
    return std::nullopt;
  const Size size = analysis_size(page.width, page.height);
  std::optional<imaging::GrayImage> resized;
  if (size != Size{page.width, page.height}) {
    resized = imaging::resize_triangle(page, size.width, size.height);
    // If the resize fails, there is no estimate rather than an error.
    if (!resized) return std::nullopt;
  }
  const imaging::GrayImage& analysed = resized ? *resized : page;
  const std::uint8_t threshold = otsu_threshold(histogram_of(analysed));
  const std::vector<DarkPixel> dark = dark_pixels(analysed, threshold);
  const std::uint64_t n = analysed.pixels.size();
  // Gives up when the dark pixels are fewer than 0.1% or more than 40% of the picture. For
  // 1,000,000 pixels, that means between 1,000 and 400,000 dark ones.
  if (dark.size() < n / 1000 || dark.size() > 2 * n / 5) return std::nullopt;
  return search(dark, analysed.width, analysed.height);
}

}  // namespace ocr
