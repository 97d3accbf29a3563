// Counting a list that can only be asked whether a position holds an item:
// the count is right from any start, a start at the count costs two
// questions, and a failed question fails the count.
#include "printing/count_search.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Asked {
  std::size_t items;
  std::size_t questions = 0;
  printing::HasItemAt has_item_at() {
    return [this](std::size_t position) -> printing::Result<bool> {
      ++questions;
      EXPECT_GE(position, 1u) << "positions are 1-based";
      return position <= items;
    };
  }
};

struct Case {
  std::size_t items;
  std::size_t start;
};

TEST(CountByPosition, CountsFromAnyStart) {
  const Case cases[] = {
      {0, 0},       {0, 1},     {0, 50},    {1, 0},     {1, 1},        {1, 2},    {2, 1},
      {50, 50},     {51, 50},   {49, 50},   {5451, 50}, {5451, 5451},  {5451, 0}, {5451, 5440},
      {5451, 5460}, {20000, 1}, {3, 20000}, {100, 101}, {1u << 20, 3},
  };
  for (const auto& [items, start] : cases) {
    Asked list{items};
    auto count = printing::count_by_position(list.has_item_at(), start);
    ASSERT_TRUE(count.has_value()) << items << " from " << start;
    EXPECT_EQ(*count, items) << "from " << start;
    // Never more than about twice the binary logarithm of the distance.
    const double distance = std::abs(static_cast<double>(items) - static_cast<double>(start)) + 2;
    EXPECT_LE(list.questions, 2 * std::ceil(std::log2(distance)) + 3) << items << " from " << start;
  }
}

TEST(CountByPosition, AStartAtTheCountAsksTwice) {
  Asked list{5451};
  EXPECT_EQ(printing::count_by_position(list.has_item_at(), 5451).value_or(0), 5451u);
  EXPECT_EQ(list.questions, 2u);
}

TEST(CountByPosition, AFailedQuestionFailsTheCount) {
  for (std::size_t failing_at : {1u, 2u, 5u}) {
    std::size_t questions = 0;
    auto count = printing::count_by_position(
        [&](std::size_t position) -> printing::Result<bool> {
          if (++questions == failing_at)
            return std::unexpected(printing::ServiceError{"Get-Jobs: no answer"});
          return position <= 300;
        },
        100);
    ASSERT_FALSE(count.has_value()) << "failing at question " << failing_at;
    EXPECT_EQ(count.error().text, "Get-Jobs: no answer");
    EXPECT_EQ(questions, failing_at);
  }
}

}  // namespace
