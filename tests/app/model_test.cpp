/*
 * Checks the derived helpers from model/derived.h against small sample values built with the
 * samples helpers. The tests cover printer display names, document titles, page position and
 * progress, the lowest supply level, grouping of jobs, unavailable kinds, resource keys and UTF-8
 * checking. Each one compares a helper's result with an answer worked out by hand.
 */
#include <gtest/gtest.h>

#include "model/derived.h"
#include "samples.h"

namespace vantry {
namespace {

using printing::JobState;
using testing::job;
using testing::printer;
using testing::supply;

// Runs of underscores, dashes and whitespace become one space and are trimmed at the ends; a name
// made only of separators comes back unchanged.
TEST(DisplayName, FoldsSeparatorsIntoSingleSpaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"Office__Laser-2_", "Office Laser 2"},
      {"Studio_printer", "Studio printer"},
      // Nothing but separators: the name itself, never an empty title.
      {"--__", "--__"},
      {"___", "___"},
      {"Büro Drucker", "Büro Drucker"},
      {"  a \t b ", "a b"},
  };
  for (const auto& [queue, shown] : cases) EXPECT_EQ(printer_display_name(queue), shown) << queue;
}

TEST(DocumentTitle, FallsBackToTheIdSuffix) {
  // Without a title, a job shows the part of its id after the last dash, or the whole id if it has
  // no dash; a title that is given, even an empty one, is used as it is.
  EXPECT_EQ(document_title(job("Studio_printer-42", JobState::pending)), "Document 42");
  EXPECT_EQ(document_title(job("job7", JobState::pending)), "Document job7");
  EXPECT_EQ(document_title(job("q-1", JobState::pending, "Report.pdf")), "Report.pdf");
  EXPECT_EQ(document_title(job("q-1", JobState::pending, "")), "");
}

TEST(PagePosition, ClampsToTheKnownTotal) {
  struct Case {
    std::optional<std::uint32_t> completed, total;
    std::uint32_t current, shown_total;
  };
  // With no figures the position is 1 of 1; 8 done of 12 shows page 9; 12 of 12 stays at 12 rather
  // than 13; at the largest 32-bit value the current page does not wrap to 0.
  const Case cases[] = {
      {std::nullopt, std::nullopt, 1, 1},
      {std::nullopt, 0, 1, 1},
      {8, 12, 9, 12},
      {12, 12, 12, 12},
      {0, std::nullopt, 1, 1},
      {4294967295u, 4294967295u, 4294967295u, 4294967295u},
  };
  for (const auto& c : cases) {
    auto document = job("q-1", JobState::processing);
    document.pages_completed = c.completed;
    document.page_total = c.total;
    const auto position = page_position(document);
    EXPECT_EQ(position.current, c.current);
    EXPECT_EQ(position.total, c.shown_total);
  }
}

TEST(ProgressFraction, IsZeroWithoutAFigure) {
  auto document = job("q-1", JobState::processing);
  EXPECT_DOUBLE_EQ(progress_fraction(document), 0.0);
  document.reported_percent = 40;
  // The reported percent is divided by 100: 40 gives 0.4.
  EXPECT_DOUBLE_EQ(progress_fraction(document), 0.4);
}

TEST(LowestSupply, IgnoresSuppliesWithoutALevel) {
  auto queue = printer("q");
  EXPECT_EQ(lowest_supply_level(queue), std::nullopt);
  queue.supplies =
      std::vector{supply("Black", 72), supply("Cyan", 64), supply("Waste", std::nullopt)};
  // Only supplies that report a level count: 72 and 64 give 64, and Waste has no level, so it is
  // left out.
  EXPECT_EQ(lowest_supply_level(queue), 64);
  queue.supplies = std::vector{supply("Black", std::nullopt)};
  EXPECT_EQ(lowest_supply_level(queue), std::nullopt);
}

TEST(ActiveAndFinished, GroupJobStatesAndVanishOnError) {
  auto snapshot = testing::empty_snapshot();
  snapshot.documents = std::vector{job("q-1", JobState::other),      job("q-2", JobState::pending),
                                   job("q-3", JobState::processing), job("q-4", JobState::stopped),
                                   job("q-5", JobState::canceled),   job("q-6", JobState::aborted),
                                   job("q-7", JobState::completed),  job("q-8", JobState::unknown)};
  // Other, pending, processing and stopped are active (4); canceled, aborted and completed are
  // finished (3); unknown is in neither list. The front entry shows the list keeps the snapshot's
  // order.
  EXPECT_EQ(active_documents(snapshot).size(), 4u);
  EXPECT_EQ(finished_documents(snapshot).size(), 3u);
  EXPECT_EQ(active_documents(snapshot).front()->id, "q-1");
  // When the documents failed to load, both groups are empty instead of an error.
  snapshot.documents = std::unexpected(std::string("down"));
  EXPECT_TRUE(active_documents(snapshot).empty());
  EXPECT_TRUE(finished_documents(snapshot).empty());
}

TEST(UnavailableKinds, ListsOnlyCaredKindsInOrder) {
  auto snapshot = testing::empty_snapshot();
  snapshot.printers = std::unexpected(std::string("x"));
  snapshot.scanners = std::unexpected(std::string("y"));
  EXPECT_EQ(unavailable_kinds(snapshot, kAllKinds),
            (std::vector<std::string>{"printers", "scanners"}));
  // With this CaredKinds value neither failed kind is listed, so only the kinds that are cared
  // about are reported.
  EXPECT_TRUE(unavailable_kinds(snapshot, CaredKinds{false, true, false}).empty());
}

TEST(ResourceKey, WritesUtf8BytesAsLowerHex) {
  // Each byte becomes two lowercase hex digits; "ü" is two UTF-8 bytes, so "Bü" gives six digits.
  EXPECT_EQ(resource_key("scanner0"), "7363616e6e657230");
  EXPECT_EQ(resource_key("Bü"), "42c3bc");
  EXPECT_EQ(resource_key(""), "");
}

TEST(Utf8, RejectsMalformedSequences) {
  EXPECT_TRUE(is_valid_utf8("Report – März.pdf"));
  // A lone 0xff byte can never start a sequence, and 0xc3 starts one but is cut off before its
  // continuation byte.
  EXPECT_FALSE(is_valid_utf8("\xff"));
  EXPECT_FALSE(is_valid_utf8("\xc3"));
  EXPECT_FALSE(is_valid_utf8("\xc0\xaf"));      // overlong
  EXPECT_FALSE(is_valid_utf8("\xed\xa0\x80"));  // surrogate
}

}  // namespace
}  // namespace vantry
