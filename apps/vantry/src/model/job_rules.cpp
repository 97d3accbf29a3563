#include "model/job_rules.h"

namespace vantry {

using printing::JobState;

bool can_cancel(JobState state) {
  return state != JobState::canceled && state != JobState::completed && state != JobState::aborted;
}

bool can_send_again(JobState state) {
  return state == JobState::stopped || state == JobState::canceled || state == JobState::aborted;
}

bool offers_resume(const printing::PrinterQueue& printer) {
  return !printer.accepting || printer.state == printing::QueueState::stopped;
}

}  // namespace vantry
