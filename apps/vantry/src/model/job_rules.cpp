/*
 * Answers which actions a job or printer allows; each rule is one test on the value passed in.
 */
#include "model/job_rules.h"

namespace vantry {

using printing::JobState;

bool can_cancel(JobState state) {
  return state != JobState::canceled && state != JobState::completed && state != JobState::aborted;
}

bool can_send_again(JobState state) {
  return state == JobState::stopped || state == JobState::canceled || state == JobState::aborted;
}

bool can_hold(const printing::PrintJob& job) {
  // A pending job that already has a held_until is not offered hold again.
  return job.state == JobState::pending && !job.held_until;
}

bool can_release(const printing::PrintJob& job) { return job.held_until.has_value(); }

bool offers_resume(const printing::PrinterQueue& printer) {
  return !printer.accepting || printer.state == printing::QueueState::stopped;
}

}  // namespace vantry
