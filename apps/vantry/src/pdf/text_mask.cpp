#include "pdf/text_mask.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace pdf {

namespace {

// Marks wider and taller than this (in inches) and holding a solid square
// of kThickestStrokeInches are pictures or filled areas, not text: a
// 28-point capital stays under the size, a table's grid and a large
// letter have no stroke that thick, a photograph's shadow does.
constexpr double kLargestGlyphInches = 0.4;
constexpr double kThickestStrokeInches = 0.08;
// A page with more dark runs than one in this many pixels is a dithered
// picture or a pattern, not text (a full 300 dpi text page has about one
// in 90); cutting it out would cost more memory than it saves bytes.
// Small pages may have any number: their memory does not matter.
constexpr std::size_t kPixelsPerRun = 16;
constexpr std::size_t kRunsAlwaysAllowed = std::size_t{1} << 16;
// Levels (through the curve) below this count towards the ink's level.
constexpr int kInkCeiling = 128;

// A row's run of dark pixels [begin, end), and the mark it belongs to.
// `thickest` is the side of the largest solid dark square that ends in
// the run's row, inside it.
struct Run {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  std::uint32_t mark = 0;
  std::uint32_t thickest = 0;
};

struct Bounds {
  std::uint32_t left = UINT32_MAX, top = UINT32_MAX, right = 0, bottom = 0;  // inclusive
  std::size_t count = 0;
  std::uint32_t thickest = 0;
  bool kept = true;
};

class Marks {
 public:
  std::uint32_t add() {
    parent_.push_back(static_cast<std::uint32_t>(parent_.size()));
    return parent_.back();
  }
  std::uint32_t root(std::uint32_t m) {
    while (parent_[m] != m) m = parent_[m] = parent_[parent_[m]];
    return m;
  }
  void join(std::uint32_t a, std::uint32_t b) {
    a = root(a);
    b = root(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }
  std::size_t size() const { return parent_.size(); }

 private:
  std::vector<std::uint32_t> parent_;
};

using Histogram = std::array<std::size_t, 256>;

// The median of the levels below `ceiling`, or nothing when there are none.
std::optional<std::uint8_t> median_below(const Histogram& counts, int ceiling) {
  const std::size_t total = std::accumulate(counts.begin(), counts.begin() + ceiling, 0uz);
  if (total == 0) return std::nullopt;
  std::size_t seen = 0;
  int median = 0;
  while ((seen += counts[median]) * 2 < total) ++median;
  return static_cast<std::uint8_t>(median);
}

// The threshold halfway between the page's ink, through the curve, and
// the paper's white.
std::optional<std::uint8_t> ink_threshold(const PageRecord& record, const ToneCurve& curve) {
  Histogram counts{};
  const std::size_t stride = bytes_per_pixel(record.layout);
  const std::size_t pixels = std::size_t{record.width} * record.height;
  for (std::size_t i = 0; i < pixels; ++i) ++counts[curve[(*record.pixels)[i * stride]]];
  const std::optional<std::uint8_t> ink = median_below(counts, kInkCeiling);
  if (!ink) return std::nullopt;
  return static_cast<std::uint8_t>((*ink + 255) / 2);
}

// The runs of pixels below the threshold, row by row, joined into marks
// across rows where they touch (diagonals included); nothing when there
// are too many to be text.
std::optional<std::vector<Run>> dark_runs(const PageRecord& record, const ToneCurve& curve,
                                          std::uint8_t threshold, Marks& marks,
                                          std::vector<std::size_t>& row_starts) {
  const std::size_t stride = bytes_per_pixel(record.layout);
  std::vector<Run> runs;
  const std::size_t most_runs =
      std::max(std::size_t{record.width} * record.height / kPixelsPerRun, kRunsAlwaysAllowed);
  row_starts.assign(record.height + 1, 0);
  std::size_t previous = 0;
  // The side of the largest dark square ending at each pixel, this row and
  // the one above, with a zero column on the left.
  std::vector<std::uint32_t> square_above(record.width + 1), square(record.width + 1);
  for (std::uint32_t y = 0; y < record.height; ++y) {
    row_starts[y] = runs.size();
    const std::uint8_t* row = record.pixels->data() + std::size_t{y} * record.width * stride;
    std::size_t above = previous;
    std::swap(square, square_above);
    std::fill(square.begin(), square.end(), 0u);
    for (std::uint32_t x = 0; x < record.width;) {
      if (curve[row[x * stride]] >= threshold) {
        ++x;
        continue;
      }
      Run run{x, x, marks.add(), 0};
      while (run.end < record.width && curve[row[run.end * stride]] < threshold) {
        const std::uint32_t i = run.end + 1;
        square[i] = 1 + std::min({square[i - 1], square_above[i], square_above[i - 1]});
        run.thickest = std::max(run.thickest, square[i]);
        ++run.end;
      }
      x = run.end;
      while (above < row_starts[y] && runs[above].end < run.begin) ++above;
      for (std::size_t a = above; a < row_starts[y] && runs[a].begin <= run.end; ++a)
        marks.join(run.mark, runs[a].mark);
      if (runs.size() == most_runs) return std::nullopt;
      runs.push_back(run);
    }
    previous = row_starts[y];
  }
  row_starts[record.height] = runs.size();
  return runs;
}

std::vector<Bounds> mark_bounds(std::vector<Run>& runs, const std::vector<std::size_t>& row_starts,
                                Marks& marks) {
  std::vector<Bounds> bounds(marks.size());
  for (std::uint32_t y = 0; y + 1 < row_starts.size(); ++y) {
    for (std::size_t i = row_starts[y]; i < row_starts[y + 1]; ++i) {
      Run& run = runs[i];
      run.mark = marks.root(run.mark);
      Bounds& b = bounds[run.mark];
      b.left = std::min(b.left, run.begin);
      b.right = std::max(b.right, run.end - 1);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
      b.count += run.end - run.begin;
      b.thickest = std::max(b.thickest, run.thickest);
    }
  }
  return bounds;
}

// Leaves out marks too big and thick for a glyph, and every mark inside
// one of those.
void drop_pictures(std::vector<Bounds>& bounds, double dpi) {
  const double largest = kLargestGlyphInches * dpi;
  const double thickest = kThickestStrokeInches * dpi;
  std::vector<const Bounds*> pictures;
  for (Bounds& b : bounds) {
    if (b.count == 0) continue;
    const double w = b.right - b.left + 1.0, h = b.bottom - b.top + 1.0;
    if (w > largest && h > largest && b.thickest >= thickest) {
      b.kept = false;
      pictures.push_back(&b);
    }
  }
  if (pictures.empty()) return;
  for (Bounds& b : bounds) {
    if (b.count == 0 || !b.kept) continue;
    for (const Bounds* p : pictures) {
      if (b.left >= p->left && b.right <= p->right && b.top >= p->top && b.bottom <= p->bottom) {
        b.kept = false;
        break;
      }
    }
  }
}

}  // namespace

std::optional<TextMask> find_text_mask(const PageRecord& record, const ToneCurve& curve) {
  if (!is_usable(record)) return std::nullopt;
  const std::optional<std::uint8_t> threshold = ink_threshold(record, curve);
  if (!threshold) return std::nullopt;
  Marks marks;
  std::vector<std::size_t> row_starts;
  std::optional<std::vector<Run>> found = dark_runs(record, curve, *threshold, marks, row_starts);
  if (!found) return std::nullopt;
  std::vector<Run>& runs = *found;
  std::vector<Bounds> bounds = mark_bounds(runs, row_starts, marks);
  drop_pictures(bounds, record.dpi);
  TextMask mask{record.width, record.height, {}, 0, 0};
  mask.pixels.assign(std::size_t{record.width} * record.height, 255);
  // The text is filled with the median of its own pixels, not of every
  // dark pixel: a photograph's shadows would lighten it.
  Histogram ink{};
  const std::size_t stride = bytes_per_pixel(record.layout);
  for (std::uint32_t y = 0; y < record.height; ++y) {
    std::uint8_t* row = mask.pixels.data() + std::size_t{y} * record.width;
    const std::uint8_t* source = record.pixels->data() + std::size_t{y} * record.width * stride;
    for (std::size_t i = row_starts[y]; i < row_starts[y + 1]; ++i) {
      if (!bounds[runs[i].mark].kept) continue;
      std::fill(row + runs[i].begin, row + runs[i].end, std::uint8_t{0});
      for (std::uint32_t x = runs[i].begin; x < runs[i].end; ++x) ++ink[curve[source[x * stride]]];
      mask.count += runs[i].end - runs[i].begin;
    }
  }
  if (mask.count == 0) return std::nullopt;
  mask.ink = median_below(ink, 256).value_or(0);
  return mask;
}

}  // namespace pdf
