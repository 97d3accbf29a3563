#pragma once

#include "printing/records.h"

// What may be done with a document or a printer. The pages and the
// automation resources both ask here, so a button and its automation action
// are offered under the same conditions.
namespace vantry {

// A document can be cancelled until it has ended. An aborted document has
// ended too: the print system refuses to cancel it, so it is not offered.
bool can_cancel(printing::JobState state);

// A document that stopped, was cancelled or was aborted can be sent again.
bool can_send_again(printing::JobState state);

// A document waiting for its printer can be held back; a held one can be
// released.
bool can_hold(const printing::PrintJob& job);
bool can_release(const printing::PrintJob& job);

// A printer that refuses documents, or that the print system stopped, is
// offered "Resume"; only a running, accepting printer can be paused.
bool offers_resume(const printing::PrinterQueue& printer);

}  // namespace vantry
