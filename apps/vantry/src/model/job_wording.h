#pragma once

#include <string>

#include "model/snapshot.h"

// How a document's row reads: its real state, and the facts people look
// for (where, when, how big, whose).
namespace vantry::wording {

// The state in words, with why it waits when the printer is the reason:
// "Waiting — printer paused"; a stopped job says what its printer needs
// ("Out of paper — add paper").
// `printer` is the printer the job was sent to, when known.
std::string job_state_line(const printing::PrintJob& job, const printing::PrinterQueue* printer);

// "today at 14:05", "yesterday at 09:12", "Mar 4".
std::string submitted_line(const printing::PrintJob& job);

// Pages when the print system counted them, else the size in bytes
// ("240 KB", "1.2 MB"); empty when neither is known.
std::string job_size(const printing::PrintJob& job);

// "Studio printer · today at 14:05 · 12 pages · ada", leaving out what is
// not known.
std::string job_facts(const printing::PrintJob& job);

}  // namespace vantry::wording
