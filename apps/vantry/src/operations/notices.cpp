/*
 * Supplies the pair of notices each window operation shows, one for success and one for failure,
 * with the printer's name worked into the text where the operation has one. Every function goes
 * through outcomes, which marks the success notice true and the failure false; test_page then adds
 * an action to its success notice.
 */
#include "operations/notices.h"

namespace vantry::notices {

namespace {

Outcomes outcomes(std::string success_title, std::string success_detail, std::string failure_title,
                  std::string failure_detail) {
  return {Notice{std::move(success_title), std::move(success_detail), true},
          Notice{std::move(failure_title), std::move(failure_detail), false}};
}

}  // namespace

Outcomes add_printer(const std::string& name) {
  // The name appears in both details, so add_printer("Office Laser") says “Office Laser is ready
  // for your apps.” on success.
  return outcomes("Printer added", name + " is ready for your apps.", "Could not add printer",
                  "Check that " + name + " is awake and connected, then try again.");
}

Outcomes make_preferred(const std::string& name) {
  return outcomes("Preferred printer changed",
                  "New documents will use " + name + " unless you choose another printer.",
                  "Could not change the preferred printer",
                  name + " is still available; try again in a moment.");
}

Outcomes set_enabled(bool enabled) {
  // Resuming and pausing differ in every line except the failure detail, which is the same for
  // both.
  if (enabled) {
    return outcomes("Printer resumed", "Waiting documents can print now.",
                    "Could not resume printer",
                    "Nothing changed. Check the printer connection and try again.");
  }
  return outcomes("Printer paused", "Documents will wait until you resume it.",
                  "Could not pause printer",
                  "Nothing changed. Check the printer connection and try again.");
}

Outcomes cancel_document() {
  return outcomes("Document canceled", "It was removed from the printer.",
                  "Could not cancel document",
                  "The document may still print. Check the queue and try again.");
}

Outcomes retry_document() {
  return outcomes("Document sent again", "It is back in the print queue.", "Could not try again",
                  "Check the printer, then try again.");
}

Outcomes hold_document() {
  return outcomes("Document held", "It waits in the queue until you release it.",
                  "Could not hold document",
                  "It may be printing already. Check the queue and try again.");
}

Outcomes release_document() {
  return outcomes("Document released", "It prints as soon as the printer is ready.",
                  "Could not release document", "It is still held. Check the queue and try again.");
}

Outcomes test_page(const std::string& name) {
  auto result =
      outcomes("Test page sent", name + " prints it next; it is in the print queue.",
               "Could not print a test page", "Check that " + name + " is ready, then try again.");
  // Only the test page's success notice carries an action, which offers the print queue through
  // ShowQueue.
  result.success.action = std::make_shared<const NoticeAction>(
      NoticeAction{"vantry.notice.queue", "View print queue", ShowQueue{}});
  return result;
}

}  // namespace vantry::notices
