/*
 * Counts the items at positions 1 to n, taking every position up to n to hold one and none after.
 * It only asks `has_item_at` whether a position holds an item. From `start` it widens in doubling
 * steps, up or down, until it brackets the last held position, then halves that gap. Any failed
 * probe ends the count with its error.
 */
#include "printing/count_search.h"

#include <algorithm>

namespace printing {
namespace {

// The gap between the last position known to hold an item (0: none) and
// the first known not to.
struct Gap {
  std::size_t present = 0;
  std::size_t absent = 0;
};

Result<Gap> widen_up(const HasItemAt& has_item_at, std::size_t present) {
  for (std::size_t step = 1;; step *= 2) {
    auto found = has_item_at(present + step);
    if (!found) return std::unexpected(found.error());
    if (!*found) return Gap{present, present + step};
    present += step;
  }
}

// Probes absent-1, absent-3, absent-7 and so on, never below 1; if position 1 holds nothing, the
// gap is {0, 1} and the count is 0.
Result<Gap> widen_down(const HasItemAt& has_item_at, std::size_t absent) {
  for (std::size_t step = 1; absent > 1; step *= 2) {
    const std::size_t probe = absent > step ? absent - step : 1;
    auto found = has_item_at(probe);
    if (!found) return std::unexpected(found.error());
    if (*found) return Gap{probe, absent};
    absent = probe;
  }
  return Gap{0, absent};
}

}  // namespace

Result<std::size_t> count_by_position(const HasItemAt& has_item_at, std::size_t start) {
  const std::size_t first = std::max<std::size_t>(start, 1);
  auto at_first = has_item_at(first);
  if (!at_first) return std::unexpected(at_first.error());
  auto gap = *at_first ? widen_up(has_item_at, first) : widen_down(has_item_at, first);
  if (!gap) return std::unexpected(gap.error());
  // Each probe keeps `present` held and `absent` empty; the gap halves until they touch, leaving
  // `present` as the count.
  while (gap->absent - gap->present > 1) {
    const std::size_t middle = gap->present + (gap->absent - gap->present) / 2;
    auto found = has_item_at(middle);
    if (!found) return std::unexpected(found.error());
    (*found ? gap->present : gap->absent) = middle;
  }
  return gap->present;
}

}  // namespace printing
