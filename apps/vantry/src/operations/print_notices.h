#pragma once

#include <string>

#include "messages/notice.h"
#include "printing/service.h"

// What the user is told after "Print": prepared before the print thread
// starts, picked by what became of the document.
namespace vantry::notices {

struct PrintOutcomes {
  Notice sent;
  Notice not_sent;
  // The file could not be read: the printer is not to blame.
  Notice unreadable;
  // A job was made but could not be withdrawn: it may still wait.
  Notice left_in_queue;
  Notice locked;
};

// {document} is the document's name, {printer} the printer's display name.
PrintOutcomes print_outcomes(const std::string& document, const std::string& printer);

// Returns the notice that says what `result` means.
Notice print_notice(const PrintOutcomes& outcomes, const printing::Status& result);

}  // namespace vantry::notices
