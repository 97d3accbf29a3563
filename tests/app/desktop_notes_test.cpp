/*
 * Tests desktop_notes, which compares a snapshot from before with one from after and returns the
 * notes worth showing, and the job wording helpers. The same ToldSupplies goes to every call and
 * remembers which low supplies were already told, so one comparison can give a note once and then
 * nothing. note_low_supplies fills it up front. The helpers build one-printer snapshots around
 * Office_Laser, whose underscore shows as a space in the text.
 */
#include <gtest/gtest.h>

#include "model/desktop_notes.h"
#include "model/job_wording.h"
#include "samples.h"

namespace vantry {
namespace {

using printing::JobState;
using testing::job;
using testing::printer;
using testing::supply;

// A snapshot from empty_snapshot with only its printers and documents replaced.
ServiceSnapshot with(std::vector<printing::PrinterQueue> printers,
                     std::vector<printing::PrintJob> documents = {}) {
  auto snapshot = testing::empty_snapshot();
  snapshot.printers = std::move(printers);
  snapshot.documents = std::move(documents);
  return snapshot;
}

// Office_Laser with a single Black toner supply at the given level, or with no known level.
printing::PrinterQueue with_toner(std::optional<std::uint8_t> level) {
  auto queue = printer("Office_Laser");
  queue.supplies = std::vector{supply("Black toner", level)};
  return queue;
}

std::vector<std::string> titles(const std::vector<DesktopNote>& notes) {
  std::vector<std::string> list;
  for (const auto& note : notes) list.push_back(note.title);
  return list;
}

// Trace with one ToldSupplies: 40 to 8 is told, while 8 to 3 and 3 to 3 are not, since the low
// supply was already told. 3 back to 40 is a replacement that says nothing, but it lets 40 to 10
// be told again.
TEST(DesktopNotes, LowSupplyIsToldOnceUntilReplaced) {
  ToldSupplies told;
  const auto full = with({with_toner(40)});
  const auto low = with({with_toner(8)});
  const auto lower = with({with_toner(3)});
  auto notes = desktop_notes(full, low, told);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, "Supply running low");
  EXPECT_EQ(notes[0].body, "Black toner in Office Laser is at 8%.");
  EXPECT_TRUE(desktop_notes(low, lower, told).empty());
  EXPECT_TRUE(desktop_notes(lower, lower, told).empty());
  // A new cartridge, then low again: news again.
  EXPECT_TRUE(desktop_notes(lower, full, told).empty());
  EXPECT_EQ(desktop_notes(full, with({with_toner(10)}), told).size(), 1u);
  // An unknown level is no news either way.
  EXPECT_TRUE(desktop_notes(full, with({with_toner(std::nullopt)}), told).empty());
}

TEST(DesktopNotes, SuppliesLowWhenTheWindowOpensAreNoNews) {
  ToldSupplies told;
  const auto low = with({with_toner(5)});
  // Marks supplies already low in this snapshot as told, so a window that opens at 5% stays quiet.
  note_low_supplies(low, told);
  EXPECT_TRUE(desktop_notes(low, low, told).empty());
}

// Before, Report prints and Old waits. After, Report has completed, Old is gone with no note, and
// the new held Minutes adds a hold note. The notes come printed first, then on hold.
TEST(DesktopNotes, DocumentsThatEndOrAreHeld) {
  ToldSupplies told;
  auto printing_now = job("Office_Laser-7", JobState::processing, "Report.pdf");
  auto held = job("Office_Laser-8", JobState::pending, "Minutes.pdf");
  held.state_reasons = {"job-hold-until-specified"};
  const auto before = with({printer("Office_Laser")},
                           {printing_now, job("Office_Laser-9", JobState::pending, "Old.pdf")});

  auto done = printing_now;
  done.state = JobState::completed;
  auto notes = desktop_notes(before, with({printer("Office_Laser")}, {done, held}), told);
  ASSERT_EQ(titles(notes), (std::vector<std::string>{"Document printed", "Document on hold"}));
  EXPECT_EQ(notes[0].body, "“Report.pdf” printed on Office Laser.");
  EXPECT_EQ(notes[1].body, "“Minutes.pdf” is on hold: it waits until someone releases it.");

  auto failed = printing_now;
  failed.state = JobState::aborted;
  // An aborted job gives the failure note.
  EXPECT_EQ(titles(desktop_notes(before, with({printer("Office_Laser")}, {failed}), told)),
            std::vector<std::string>{"Document did not print"});
  // A cancel is what someone did, and a document already finished is old news.
  auto cancelled = printing_now;
  cancelled.state = JobState::canceled;
  EXPECT_TRUE(desktop_notes(before, with({printer("Office_Laser")}, {cancelled}), told).empty());
  // A job that is completed in both snapshots gives no note.
  EXPECT_TRUE(desktop_notes(with({printer("Office_Laser")}, {done}),
                            with({printer("Office_Laser")}, {done}), told)
                  .empty());
}

// calm already carries routine reasons; only the added media-empty-error starts a note, titled
// with the printer's display name.
TEST(DesktopNotes, PrinterThatStartsToNeedSomeone) {
  ToldSupplies told;
  auto calm = printer("Office_Laser");
  calm.state_reasons = {"cups-waiting-for-job-completed", "toner-low-report"};
  auto empty = calm;
  empty.state_reasons.push_back("media-empty-error");
  auto notes = desktop_notes(with({calm}), with({empty}), told);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, "Office Laser needs attention");
  EXPECT_EQ(notes[0].body, "Out of paper — add paper");
  // Still out of paper is not news; routine keywords never are.
  EXPECT_TRUE(desktop_notes(with({empty}), with({empty}), told).empty());
  auto routine = calm;
  routine.state_reasons = {"cups-missing-filter-warning", "paused"};
  EXPECT_TRUE(desktop_notes(with({calm}), with({routine}), told).empty());
}

// The facts are the queue's display name, the time, the page count or size, and a user, joined by
// ·. When submitted is set it replaces today at and the time. Sizes go in thousands: 240000 is 240
// KB, 1260000 rounds to 1.3 MB, and 0 gives no text.
TEST(JobWording, RowsSayWhereWhenHowBigAndWhose) {
  auto document = job("Studio_printer-3", JobState::pending, "Report.pdf");
  document.submitted_time = "14:05";
  document.page_total = 12;
  EXPECT_EQ(wording::job_facts(document), "Studio printer · today at 14:05 · 12 pages · guest");
  document.page_total.reset();
  document.size = 240'000;
  document.submitted = "Mar 4";
  EXPECT_EQ(wording::job_facts(document), "Studio printer · Mar 4 · 240 KB · guest");
  document.size = 1'260'000;
  EXPECT_EQ(wording::job_size(document), "1.3 MB");
  document.size = 0;
  EXPECT_EQ(wording::job_size(document), "");
}

// A hold reason wins over a paused printer, and a stopped job takes the printer's own problem. A
// null printer gives plain Waiting, and a completed job reads Printed whatever the printer's
// state.
TEST(JobWording, WaitingSaysWhyWhenThePrinterIsTheReason) {
  const auto waiting = job("Office_Laser-1", JobState::pending);
  auto paused = printer("Office_Laser", printing::QueueState::stopped);
  EXPECT_EQ(wording::job_state_line(waiting, &paused), "Waiting — printer paused");
  EXPECT_EQ(wording::job_state_line(waiting, nullptr), "Waiting");
  auto held = waiting;
  held.state_reasons = {"job-hold-until-specified"};
  EXPECT_EQ(wording::job_state_line(held, &paused), "Held — until you release it");
  auto out_of_paper = printer("Office_Laser", printing::QueueState::stopped);
  out_of_paper.state_reasons = {"media-empty-error"};
  EXPECT_EQ(wording::job_state_line(job("Office_Laser-1", JobState::stopped), &out_of_paper),
            "Out of paper — add paper");
  EXPECT_EQ(wording::job_state_line(job("Office_Laser-1", JobState::completed), &paused),
            "Printed");
}

}  // namespace
}  // namespace vantry
