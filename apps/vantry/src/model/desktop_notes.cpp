/*
 * Compares two snapshots and turns what changed into desktop notes. desktop_notes runs jobs, then
 * printers, then supplies, so the notes come out grouped in that order. The job and printer passes
 * index the earlier list by id or queue name in a std::map and look up each entry of the later
 * list. Supply notes rely instead on the caller's ToldSupplies set, which lasts across calls.
 * note_low_supplies seeds that set through the same pass with no output vector.
 */
#include "model/desktop_notes.h"

#include <map>

#include "model/conditions.h"
#include "model/derived.h"

namespace vantry {

using printing::JobState;
using printing::PrinterQueue;
using printing::PrintJob;

namespace {

// Wraps the title in curly quotation marks for the note bodies.
std::string quoted(const PrintJob& job) { return "“" + document_title(job) + "”"; }

// Why a job is held, in words; empty when it is not held.
std::string hold_reason(const PrintJob& job) {
  // Only a pending job reads as held. A held job that starts printing therefore reads as not held,
  // and a later hold counts as news again.
  if (job.state != JobState::pending) return {};
  // Reasons are checked in the job's own order, and the first one recognised sets the wording. The
  // substring test comes before the "job-held" prefix, so "job-held-for-authentication" gets the
  // password wording.
  for (const auto& reason : job.state_reasons) {
    if (reason.starts_with("job-hold-until")) return "it waits until someone releases it";
    if (reason.find("held-for-authentication") != std::string::npos)
      return "it waits for a password";
    if (reason.starts_with("job-held")) return "the print system is holding it";
  }
  return {};
}

void job_notes(const std::vector<PrintJob>& before, const std::vector<PrintJob>& after,
               std::vector<DesktopNote>& notes) {
  std::map<std::string, const PrintJob*> earlier;
  for (const auto& job : before) earlier.emplace(job.id, &job);
  for (const auto& job : after) {
    const auto found = earlier.find(job.id);
    // A job missing from the earlier list has no previous state, so it can only give a hold note,
    // never a printed or failed one.
    const PrintJob* was = found == earlier.end() ? nullptr : found->second;
    const std::string printer = printer_display_name(job.printer);
    // Needing an active earlier state keeps a job that was already completed in `before` from
    // notifying again. A job first seen as completed stays silent.
    if (was && is_active(was->state) && job.state == JobState::completed) {
      notes.push_back({"Document printed", quoted(job) + " printed on " + printer + "."});
    } else if (was && is_active(was->state) && job.state == JobState::aborted) {
      notes.push_back({"Document did not print", quoted(job) + " could not be printed on " +
                                                     printer + ". Open Vantry to try again."});
    }
    const std::string held = hold_reason(job);
    // Notes only the step into a hold: a job that arrives held, or one whose earlier state had no
    // hold reason. A job that stays held is silent.
    if (!held.empty() && (!was || hold_reason(*was).empty())) {
      notes.push_back({"Document on hold", quoted(job) + " is on hold: " + held + "."});
    }
  }
}

std::string supply_key(const PrinterQueue& printer, const printing::MarkerSupply& supply) {
  return printer.name + "\n" + supply.name;
}

// With `notes` null the pass only updates `told`; note_low_supplies uses it this way.
void supply_notes(const std::vector<PrinterQueue>& printers, ToldSupplies& told,
                  std::vector<DesktopNote>* notes) {
  for (const auto& printer : printers) {
    if (!printer.supplies) continue;
    for (const auto& supply : *printer.supplies) {
      if (!supply.level) continue;
      const auto key = supply_key(printer, supply);
      // Above 10 the entry is cleared. So a supply going 8 → 40 → 7 notes twice, while 8 → 9 notes
      // once.
      if (*supply.level > kLowSupplyLevel) {
        told.erase(key);
      } else if (told.insert(key).second && notes) {
        notes->push_back({"Supply running low", supply.name + " in " +
                                                    printer_display_name(printer.name) + " is at " +
                                                    std::to_string(*supply.level) + "%."});
      }
    }
  }
}

std::set<std::string> notifying_conditions(const PrinterQueue& printer) {
  std::set<std::string> found;
  for (const auto& reason : printer.state_reasons) {
    if (conditions::notifies(reason)) found.insert(reason);
  }
  return found;
}

void printer_notes(const std::vector<PrinterQueue>& before, const std::vector<PrinterQueue>& after,
                   std::vector<DesktopNote>& notes) {
  std::map<std::string, const PrinterQueue*> earlier;
  for (const auto& printer : before) earlier.emplace(printer.name, &printer);
  for (const auto& printer : after) {
    const auto now = notifying_conditions(printer);
    const auto found = earlier.find(printer.name);
    // A printer missing from the earlier list is compared with an empty set, so every notifying
    // reason it has counts as new.
    const auto was =
        found == earlier.end() ? std::set<std::string>{} : notifying_conditions(*found->second);
    // Gives at most one note per printer per call. The first new reason in the set's sorted order
    // supplies the body.
    for (const auto& reason : now) {
      if (was.contains(reason)) continue;
      notes.push_back({printer_display_name(printer.name) + " needs attention",
                       conditions::meaning_of(reason).short_line});
      break;
    }
  }
}

}  // namespace

std::vector<DesktopNote> desktop_notes(const ServiceSnapshot& before, const ServiceSnapshot& after,
                                       ToldSupplies& told) {
  std::vector<DesktopNote> notes;
  if (before.documents && after.documents) job_notes(*before.documents, *after.documents, notes);
  if (after.printers) {
    // Printer notes need both lists. Supply notes need only the later one, since their memory is
    // `told`.
    if (before.printers) printer_notes(*before.printers, *after.printers, notes);
    supply_notes(*after.printers, told, &notes);
  }
  return notes;
}

void note_low_supplies(const ServiceSnapshot& snapshot, ToldSupplies& told) {
  if (snapshot.printers) supply_notes(*snapshot.printers, told, nullptr);
}

}  // namespace vantry
