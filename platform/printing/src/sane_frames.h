#pragma once

#include <sane/sane.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "printing/pnm.h"
#include "printing/service.h"

// Reading the frames of one page from an open scanner.
namespace printing::sane {

// Told the bytes read so far and the bytes expected (0 when unknown);
// returns false to stop reading.
using ReadProgress = std::function<bool(std::uint64_t read, std::uint64_t expected)>;

// Why reading a page stopped early: the status libsane gave (a stop asked
// for by the progress callback reads as SANE_STATUS_CANCELLED), or a fault
// of the data itself.
struct ReadStop {
  SANE_Status status = SANE_STATUS_IO_ERROR;
  ServiceError error;
};

// Starts and reads one page: one frame, or red, green and blue from a
// three-pass scanner, each after its own sane_start.
std::variant<std::vector<ScanFrame>, ReadStop> read_page_frames(SANE_Handle handle,
                                                                const ReadProgress& progress);

}  // namespace printing::sane
