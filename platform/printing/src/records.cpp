/*
 * Works out a job's progress. A reported percent wins, capped at 100; a completed job counts as
 * 100; otherwise it is pages done over the page total, so 3 of 8 pages gives 37.
 */
#include "printing/records.h"

namespace printing {

std::optional<std::uint8_t> PrintJob::progress_percent() const {
  if (reported_percent) return *reported_percent > 100 ? std::uint8_t{100} : *reported_percent;
  if (state == JobState::completed) return std::uint8_t{100};
  if (!pages_completed || !page_total || *page_total == 0) return std::nullopt;
  std::uint64_t done = *pages_completed < *page_total ? *pages_completed : *page_total;
  return static_cast<std::uint8_t>(done * 100 / *page_total);
}

}  // namespace printing
