// Holding and releasing documents, and the printer's test page: how a held
// document reads, where the buttons are, and what automation is offered.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include "automation/resources.h"
#include "model/hold_wording.h"
#include "model/job_rules.h"
#include "root_fixture.h"

namespace vantry {
namespace {

using printing::JobState;
using testing::RootTest;

// Builds a waiting document with a hold time and state reasons. By default its reason is the
// ordinary "hold until specified" one.
printing::PrintJob held_job(std::string id, std::string until,
                            std::vector<std::string> reasons = {"job-hold-until-specified"}) {
  auto document = testing::job(std::move(id), JobState::pending, "Poster.pdf");
  document.held_until = std::move(until);
  document.state_reasons = std::move(reasons);
  return document;
}

// The hour of 18:00 UTC on the day of `now`, as this machine shows it.
std::string local_six_pm(std::time_t now) {
  std::tm day{};
  gmtime_r(&now, &day);
  day.tm_hour = 18;
  day.tm_min = 0;
  day.tm_sec = 0;
  // `timegm` reads the broken-down time as UTC, and `localtime_r` converts it to this machine's
  // zone. The expected text therefore matches any time zone: at UTC+2 it is "20:00". The 8-byte
  // buffer fits "HH:MM" and its terminator.
  const std::time_t at = timegm(&day);
  std::tm local{};
  localtime_r(&at, &local);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
  return text;
}

// A fixed `now` keeps the expected clock time from depending on the day the test runs. Named
// periods are reworded (for example "day-time" becomes "daytime"), and an empty hold time reads as
// indefinite. A waiting-for-authentication reason outranks the hold time.
TEST(HoldWording, AHeldDocumentSaysHeldAndWhy) {
  const std::time_t now = 1'765'000'000;
  struct Case {
    std::string until;
    std::vector<std::string> reasons;
    std::string line;
  };
  const Case cases[] = {
      {"indefinite", {"job-hold-until-specified"}, "Held — until you release it"},
      {"", {}, "Held — until you release it"},
      {"evening", {"job-hold-until-specified"}, "Held — until evening"},
      {"night", {}, "Held — until night"},
      {"day-time", {}, "Held — until daytime"},
      {"weekend", {}, "Held — until the weekend"},
      {"second-shift", {}, "Held — until the second shift"},
      {"18:00:00", {}, "Held — until " + local_six_pm(now)},
      {"18:00", {}, "Held — until " + local_six_pm(now)},
      // Not a time of day: said the safe way, never as a wrong time.
      {"25:00", {}, "Held — until you release it"},
      {"18:7", {}, "Held — until you release it"},
      {"indefinite", {"cups-held-for-authentication"}, "Held — waiting for a password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.until);
    const auto document = held_job("Office-3", c.until, c.reasons);
    EXPECT_TRUE(wording::is_held(document));
    EXPECT_EQ(wording::held_line(document, now), c.line);
  }
  // A waiting document without a hold time or reason is not held.
  EXPECT_FALSE(wording::is_held(testing::job("Office-4", JobState::pending)));
}

// A held document can only be released. Documents in any other listed state can be neither held
// nor released, and only a plain waiting document can be held.
TEST(HoldRules, OnlyAWaitingDocumentIsHeldAndOnlyAHeldOneReleased) {
  const auto held = held_job("Office-3", "indefinite");
  EXPECT_FALSE(can_hold(held));
  EXPECT_TRUE(can_release(held));
  for (auto state : {JobState::processing, JobState::stopped, JobState::completed,
                     JobState::canceled, JobState::aborted}) {
    EXPECT_FALSE(can_hold(testing::job("Office-4", state)));
    EXPECT_FALSE(can_release(testing::job("Office-4", state)));
  }
  EXPECT_TRUE(can_hold(testing::job("Office-4", JobState::pending)));
}

TEST(HoldAutomation, DocumentsAndPrintersOfferWhatTheyCan) {
  ServiceSnapshot snapshot = testing::empty_snapshot();
  snapshot.printers = std::vector{testing::printer("Office")};
  snapshot.documents =
      std::vector{testing::job("Office-4", JobState::pending), held_job("Office-3", "night")};
  // The first node's children are the printer, then the documents in order. Each action input is a
  // JSON string with the action name and target separated by an escaped NUL.
  const auto children = automation::resource_tree(snapshot)[0].children;
  auto names = [](const toolkit::Resource& resource) {
    std::vector<std::string> list;
    for (const auto& action : resource.actions) list.push_back(action.name);
    return list;
  };
  EXPECT_EQ(names(children[0]).back(), "test-page");
  EXPECT_EQ(children[0].actions.back().input, "\"test-page\\u0000Office\"");
  // The waiting document offers "hold" and the held one offers "release", each after "open-queue"
  // and "cancel".
  EXPECT_EQ(names(children[1]), (std::vector<std::string>{"open-queue", "cancel", "hold"}));
  EXPECT_EQ(names(children[2]), (std::vector<std::string>{"open-queue", "cancel", "release"}));
  EXPECT_EQ(children[2].actions.back().input, "\"release\\u0000Office-3\"");
}

TEST_F(RootTest, AutomationHoldsReleasesAndPrintsATestPage) {
  struct Case {
    std::string payload;
    std::string call;
    std::string notice;
  };
  const Case cases[] = {
      {"\"hold\\u0000Office-4\"", "hold Office-4", "Document held"},
      {"\"release\\u0000Office-3\"", "release Office-3", "Document released"},
      {"\"test-page\\u0000Office\"", "test-page Office", "Test page sent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    make_refreshed_root();
    service->calls.clear();
    EXPECT_EQ(root->handle_resource_operation(1, "vantry.operation", c.payload).kind,
              toolkit::OperationOutcome::Kind::Handled);
    settle();
    ASSERT_FALSE(service->calls.empty());
    EXPECT_EQ(service->calls.front(), c.call);
    EXPECT_EQ(root->notice->title, c.notice);
  }
  make_refreshed_root();
  // The same hold payload with a different first argument fails, and so does a payload that names
  // an action without a target.
  EXPECT_EQ(root->handle_resource_operation(2, "vantry.operation", "\"hold\\u0000Office-4\"").kind,
            toolkit::OperationOutcome::Kind::Failed);
  EXPECT_EQ(root->handle_resource_operation(1, "vantry.operation", "\"release\"").kind,
            toolkit::OperationOutcome::Kind::Failed);
}

TEST_F(RootTest, TheQueueHoldsAWaitingDocumentAndReleasesAHeldOne) {
  service->documents = std::vector{
      testing::job("Office-4", JobState::pending, "Notes.pdf"), held_job("Office-3", "indefinite"),
      testing::job("Studio_printer-42", JobState::processing, "Report.pdf")};
  make_refreshed_root();
  handle(*root, ShowQueue{});
  EXPECT_TRUE(shows("Held — until you release it"));
  // Index 1 finds nothing for either button, so the queue has just one hold button (the waiting
  // document) and one release button (the held one). The processing document gets neither.
  EXPECT_FALSE(toolkit::press(*root->content, "vantry.job.hold", 1));
  EXPECT_FALSE(toolkit::press(*root->content, "vantry.job.release", 1));
  service->calls.clear();
  ASSERT_TRUE(press("vantry.job.hold"));
  ASSERT_TRUE(press("vantry.job.release"));
  settle();
  // Both presses reach the service in press order. The notice left showing is the later one, the
  // release.
  EXPECT_EQ(service->calls.at(0), "hold Office-4");
  EXPECT_EQ(service->calls.at(1), "release Office-3");
  // The answer comes where the user pressed.
  EXPECT_EQ(root->shown, PageKind::queue);
  EXPECT_EQ(root->notice->title, "Document released");
}

// Office has eight unfinished documents: seven waiting and one held. Five are listed and 3 are
// counted, while its finished document and the other printer's document are left off. Hold index 4
// is the fifth hold button, so it reaches "Office-5", because the held document has no hold
// button.
TEST_F(RootTest, ThePrinterPageListsItsDocumentsAndPrintsATestPage) {
  std::vector<printing::PrintJob> documents;
  for (int number = 1; number <= 7; ++number) {
    documents.push_back(testing::job("Office-" + std::to_string(number), JobState::pending));
  }
  documents.push_back(held_job("Office-8", "evening"));
  documents.push_back(testing::job("Office-9", JobState::completed, "Done.pdf"));
  documents.push_back(testing::job("Studio_printer-42", JobState::pending, "Report.pdf"));
  service->documents = documents;
  make_refreshed_root();
  handle(*root, ShowPrinter{"Office"});
  EXPECT_TRUE(shows("Documents"));
  EXPECT_TRUE(shows("And 3 more in the print queue."));
  EXPECT_FALSE(shows("Report.pdf"));
  EXPECT_FALSE(shows("Done.pdf"));
  service->calls.clear();
  ASSERT_TRUE(press("vantry.job.hold", 4));
  ASSERT_TRUE(press("vantry.device.test-page"));
  settle();
  EXPECT_EQ(service->calls.at(0), "hold Office-5");
  EXPECT_EQ(service->calls.at(1), "test-page Office");
  EXPECT_EQ(root->shown, PageKind::printer);
  EXPECT_EQ(root->notice->title, "Test page sent");
  // The notice leads to the queue, where the test page now is.
  ASSERT_TRUE(press("vantry.notice.queue"));
  settle();
  EXPECT_EQ(root->shown, PageKind::queue);
}

// With the fixture's default documents, none is waiting for Office, so its printer page says so.
TEST_F(RootTest, APrinterWithNothingWaitingSaysSo) {
  make_refreshed_root();
  handle(*root, ShowPrinter{"Office"});
  EXPECT_TRUE(shows("Nothing is waiting for this printer."));
}

}  // namespace
}  // namespace vantry
