/*
 * Prepares the notices one print can end with and picks one for a print result. All failures share
 * one title and success flag and differ only in their detail text.
 */
#include "operations/print_notices.h"

namespace vantry::notices {

namespace {

Notice failure(std::string detail) {
  return Notice{"Could not print document", std::move(detail), false};
}

}  // namespace

PrintOutcomes print_outcomes(const std::string& document, const std::string& printer) {
  return PrintOutcomes{
      Notice{"Document sent to printer", document + " was sent to " + printer + ".", true},
      failure(document + " was not sent. Check the printer and try again."),
      failure(document + " could not be read, so nothing was sent. Check that the file is still "
                         "there and try again."),
      failure(document + " was not sent completely and may still be waiting on " + printer +
              ". Open the print queue to cancel it."),
      failure(document + " is password-protected and cannot be printed from Vantry."),
  };
}

Notice print_notice(const PrintOutcomes& outcomes, const printing::Status& result) {
  // Success gives `sent`. An error is chosen by its print kind: `other`, and any value outside the
  // listed cases, falls through to `not_sent`.
  if (result) return outcomes.sent;
  switch (result.error().print) {
    case printing::PrintFailure::unreadable_document:
      return outcomes.unreadable;
    case printing::PrintFailure::job_left:
      return outcomes.left_in_queue;
    case printing::PrintFailure::other:
      break;
  }
  return outcomes.not_sent;
}

}  // namespace vantry::notices
