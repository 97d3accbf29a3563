// Paper names, page lists and sides: how the user's choices become the
// print system's words.
#include <gtest/gtest.h>

#include "printing/media_names.h"
#include "printing/page_ranges.h"
#include "printing/print_options.h"

namespace printing {
namespace {

TEST(MediaNames, KeywordsReadAsPeopleNameThem) {
  // A keyword's middle part gives the common name; sizes with no name of their own read as their
  // measurements; names with no usable size, including a 0x0 one, come back unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"iso_a4_210x297mm", "A4"},
      {"na_letter_8.5x11in", "Letter"},
      {"na_legal_8.5x14in", "Legal"},
      {"iso_a5_148x210mm", "A5"},
      {"iso_a3_297x420mm", "A3"},
      {"iso_a6_105x148mm", "A6"},
      {"na_executive_7.25x10.5in", "Executive"},
      {"na_ledger_11x17in", "Tabloid"},
      {"jis_b5_182x257mm", "B5 (JIS)"},
      {"iso_dl_110x220mm", "DL envelope"},
      {"na_number-10_4.125x9.5in", "#10 envelope"},
      {"oe_photo-l_3.5x5in", "L photo (3.5 × 5 in)"},
      // Sizes without a name of their own read as their measurements.
      {"na_index-4x6_4x6in", "4 × 6 in"},
      {"na_5x7_5x7in", "5 × 7 in"},
      {"om_small-photo_100x150mm", "100 × 150 mm"},
      {"prc_32k_97x151mm", "97 × 151 mm"},
      // Names that state no size stay as they are.
      {"roll_max", "roll_max"},
      {"", ""},
      {"iso_a9_0x0mm", "iso_a9_0x0mm"},
  };
  for (const auto& [keyword, name] : cases) EXPECT_EQ(media_display_name(keyword), name) << keyword;
}

TEST(MediaNames, SizesAreReadFromTheNameInHundredthsOfAMillimetre) {
  const std::pair<const char*, std::optional<MediaSize>> cases[] = {
      {"iso_a4_210x297mm", MediaSize{21000, 29700}},
      {"na_letter_8.5x11in", MediaSize{21590, 27940}},
      // Landscape-stated sizes come back portrait.
      {"na_ledger_17x11in", MediaSize{27940, 43180}},
      {"iso_a4", std::nullopt},
      {"x_bad_axbmm", std::nullopt},
      {"x_bad_10x-3mm", std::nullopt},
      {"x_bad_10x3cm", std::nullopt},
  };
  for (const auto& [keyword, size] : cases) EXPECT_EQ(media_size(keyword), size) << keyword;
  // A custom_min_ keyword is a bound of a custom size range, not a fixed paper size.
  EXPECT_TRUE(is_custom_size_range("custom_min_3x5in"));
  EXPECT_FALSE(is_custom_size_range("iso_a4_210x297mm"));
}

using Kind = PageRangeError::Kind;

TEST(PageRanges, ListsOfPagesAsPeopleWriteThem) {
  using Ranges = std::vector<PageRange>;
  // Commas and semicolons both separate, spaces and a trailing comma are ignored, and an en dash
  // works as the range sign. Ranges are sorted and merged, so in "1-5, 3-8, 9" the overlap and the
  // touching 8 and 9 become 1-9.
  const std::pair<const char*, Ranges> cases[] = {
      {"", Ranges{}},
      {"   ", Ranges{}},
      {"1-3, 7", Ranges{{1, 3}, {7, 7}}},
      {"1-3,7", Ranges{{1, 3}, {7, 7}}},
      {" 5 - 8 ", Ranges{{5, 8}}},
      {"2; 4", Ranges{{2, 2}, {4, 4}}},
      {"4", Ranges{{4, 4}}},
      {"3-3", Ranges{{3, 3}}},
      {"1, 3,", Ranges{{1, 1}, {3, 3}}},
      // Put in page order, with overlapping and touching ranges joined.
      {"7, 1-3", Ranges{{1, 3}, {7, 7}}},
      {"1-5, 3-8, 9", Ranges{{1, 9}}},
      {"2, 2", Ranges{{2, 2}}},
      {"1\u20133", Ranges{{1, 3}}},
  };
  for (const auto& [text, ranges] : cases) {
    const auto read = parse_page_ranges(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(*read, ranges) << text;
  }
}

TEST(PageRanges, MistakesSayWhatAndWhere) {
  // Each error names the exact part at fault. A count of 0 puts no limit on page numbers, yet a
  // number too large to read is still past_end.
  const std::tuple<const char*, std::uint32_t, Kind, const char*> cases[] = {
      {"9-3", 0, Kind::backwards, "9-3"},
      {"x", 0, Kind::not_a_page, "x"},
      {"1-3, x", 0, Kind::not_a_page, "x"},
      {"1-", 0, Kind::not_a_page, "1-"},
      {"-4", 0, Kind::not_a_page, "-4"},
      {"1-2-3", 0, Kind::not_a_page, "1-2-3"},
      {"2.5", 0, Kind::not_a_page, "2.5"},
      {"+3", 0, Kind::not_a_page, "+3"},
      {"0", 0, Kind::zero, "0"},
      {"0-2", 0, Kind::zero, "0-2"},
      {"1-3, 7", 5, Kind::past_end, "7"},
      {"2-6", 5, Kind::past_end, "2-6"},
      {"99999999999999999999", 0, Kind::past_end, "99999999999999999999"},
  };
  for (const auto& [text, count, kind, part] : cases) {
    const auto read = parse_page_ranges(text, count);
    ASSERT_FALSE(read.has_value()) << text;
    EXPECT_EQ(read.error(), (PageRangeError{kind, part})) << text;
  }
  // A range ending exactly on the last page (5 of 5) is accepted.
  EXPECT_TRUE(parse_page_ranges("1-3, 5", 5).has_value());
}

TEST(PageRanges, WrittenBackAsRead) {
  // Ranges are joined with ", ", and a one-page range is written without a dash.
  EXPECT_EQ(format_page_ranges({{1, 3}, {7, 7}}), "1-3, 7");
  EXPECT_EQ(format_page_ranges({}), "");
}

TEST(Sides, TwoSidedTurnsOnTheEdgeThatKeepsPagesUpright) {
  JobOptions options;
  EXPECT_EQ(sides_keyword(options), "one-sided");
  options.two_sided = true;
  // Two-sided in portrait turns on the long edge.
  EXPECT_EQ(sides_keyword(options), "two-sided-long-edge");
  options.orientation = Orientation::landscape;
  EXPECT_EQ(sides_keyword(options), "two-sided-short-edge");
  // With false as the second argument, landscape still gives the long edge.
  EXPECT_EQ(sides_keyword(options, false), "two-sided-long-edge");
}

}  // namespace
}  // namespace printing
