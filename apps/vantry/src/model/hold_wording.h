#pragma once

#include <ctime>
#include <string>

#include "printing/records.h"

namespace vantry::wording {

// Whether the document waits because it is held, not for its printer.
bool is_held(const printing::PrintJob& job);

// "Held" and why: "Held — until you release it", "Held — until 18:00",
// "Held — until evening", "Held — waiting for a password". A time of day
// from the print system is in UTC and is shown in local time on the day
// of `now`.
std::string held_line(const printing::PrintJob& job, std::time_t now);

}  // namespace vantry::wording
