#pragma once

#include <cstddef>
#include <functional>

#include "printing/service.h"

namespace printing {

// Says whether a list holds an item at a position (1-based), or fails.
using HasItemAt = std::function<Result<bool>(std::size_t position)>;

// Counts a list that can only be asked whether it holds an item at a
// position: from `start`, steps that double until one position holds an
// item and the next asked does not, then halves the gap between them. A
// start at the true count costs two questions; one off by d about twice
// log2(d) more. A list that changes while it is counted gives a count it
// held at some moment of the search, or near it.
Result<std::size_t> count_by_position(const HasItemAt& has_item_at, std::size_t start);

}  // namespace printing
