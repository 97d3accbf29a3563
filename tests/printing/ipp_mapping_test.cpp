/*
 * Checks the pure mapping helpers between IPP values and the app's model: queue and job state
 * codes, state reasons and whether a printer responded, marker lists as supplies, job id parsing
 * and formatting, submission-day wording, queue names in printer URIs, and the display order of
 * jobs. Each test drives one helper through a table of inputs and expected outputs.
 */
#include "printing/ipp_mapping.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using printing::CivilDay;
using printing::JobState;
using printing::QueueState;

TEST(IppMapping, QueueStates) {
  struct Row {
    int ipp;
    QueueState state;
  };
  // Only codes 3 to 5 name a queue state; every other code, including 0, is unknown.
  for (auto [ipp, state] :
       {Row{3, QueueState::idle}, Row{4, QueueState::processing}, Row{5, QueueState::stopped},
        Row{0, QueueState::unknown}, Row{2, QueueState::unknown}, Row{6, QueueState::unknown}}) {
    EXPECT_EQ(printing::queue_state_from_ipp(ipp), state) << ipp;
  }
}

TEST(IppMapping, JobStates) {
  struct Row {
    int ipp;
    JobState state;
  };
  // Codes 3 and 4 both read as pending, so a held job shows as pending. Codes 0 and 10 lie outside
  // 3–9 and are unknown.
  for (auto [ipp, state] :
       {Row{3, JobState::pending}, Row{4, JobState::pending}, Row{5, JobState::processing},
        Row{6, JobState::stopped}, Row{7, JobState::canceled}, Row{8, JobState::aborted},
        Row{9, JobState::completed}, Row{0, JobState::unknown}, Row{10, JobState::unknown}}) {
    EXPECT_EQ(printing::job_state_from_ipp(ipp), state) << ipp;
  }
}

TEST(IppMapping, ReasonsDropTheNonePlaceholder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(printing::meaningful_reasons({"none"}), V{});
  EXPECT_EQ(printing::meaningful_reasons({"media-empty-report", "none", ""}),
            V{"media-empty-report"});
}

TEST(IppMapping, RespondedMeansReachableAndNotOffline) {
  struct Row {
    QueueState state;
    std::vector<std::string> reasons;
    std::string message;
    bool responded;
  };
  const std::string gone = "The printer may not exist or is unavailable at this time.";
  // A reason naming offline, a device connection or a time-out, with or without a -report or
  // -error suffix, means the printer did not respond, and so does any of the unreachable messages.
  // A paused or busy printer still responded, and an unknown state never did. The offlinex row
  // shows that reasons are matched whole, not by prefix.
  for (const auto& row :
       {Row{QueueState::idle, {}, "", true}, Row{QueueState::stopped, {"paused"}, "", true},
        Row{QueueState::processing, {"media-empty-warning"}, "", true},
        Row{QueueState::processing, {}, "Printing page 2, 40% complete.", true},
        Row{QueueState::idle, {"offline-report"}, "", false},
        Row{QueueState::stopped, {"paused", "offline-error"}, "", false},
        Row{QueueState::idle, {"offline"}, "", false},
        Row{QueueState::idle, {"offlinex"}, "", true},
        Row{QueueState::processing, {"connecting-to-device"}, "", false},
        Row{QueueState::processing, {"timed-out-report"}, "", false},
        Row{QueueState::processing, {}, gone, false}, Row{QueueState::idle, {}, gone, false},
        Row{QueueState::processing, {}, "The printer is unreachable at this time.", false},
        Row{QueueState::processing, {}, "The printer is not responding.", false},
        Row{QueueState::processing, {}, "Unable to locate printer \"x.local\".", false},
        Row{QueueState::unknown, {}, "", false}}) {
    EXPECT_EQ(printing::responded_from(row.state, row.reasons, row.message), row.responded)
        << (row.reasons.empty() ? row.message : row.reasons.back());
  }
}

// Only the printer's own conditions reach the user; the print system's
// bookkeeping does not.
TEST(IppMapping, PrinterConditionsLeaveOutThePrintSystemsOwn) {
  using V = std::vector<std::string>;
  struct Row {
    V reasons;
    V kept;
  };
  // paused, moving-to-paused, connecting-to-device and the cups- reasons shown are dropped.
  // pausedx survives, so names are compared whole.
  for (const auto& row : {
           Row{{"paused"}, {}},
           Row{{"paused", "media-empty-error"}, {"media-empty-error"}},
           Row{{"cups-waiting-for-job-completed", "toner-low-report"}, {"toner-low-report"}},
           Row{{"cups-missing-filter-warning"}, {}},
           Row{{"connecting-to-device", "offline-report"}, {"offline-report"}},
           Row{{"moving-to-paused", "door-open-error"}, {"door-open-error"}},
           Row{{"pausedx", "media-jam-error"}, {"pausedx", "media-jam-error"}},
       }) {
    EXPECT_EQ(printing::printer_conditions(row.reasons), row.kept) << row.reasons.front();
  }
}

TEST(IppMapping, MarkersBecomeSupplies) {
  using Levels = std::vector<std::optional<std::uint8_t>>;
  struct Row {
    std::vector<std::string> names;
    std::vector<std::string> colours;
    std::vector<int> levels;
    std::optional<Levels> expected;
  };
  // Without names there are no supplies, even when colours and levels are given. Negative levels
  // become nullopt while 0 stays, and 250 is capped at 100. A name with no level gets nullopt, and
  // extra levels are ignored.
  for (const auto& row : {
           Row{{}, {}, {}, std::nullopt},
           Row{{}, {"#000000"}, {50}, std::nullopt},
           Row{{"Black"}, {"#000000"}, {72}, Levels{72}},
           Row{{"A", "B", "C", "D"},
               {},
               {-1, -2, -3, 0},
               Levels{std::nullopt, std::nullopt, std::nullopt, 0}},
           Row{{"Black"}, {}, {250}, Levels{100}},
           Row{{"Black", "Cyan"}, {}, {40}, Levels{40, std::nullopt}},
           Row{{"Black"}, {}, {10, 20}, Levels{10}},
       }) {
    auto supplies = printing::supplies_from_markers(row.names, row.colours, row.levels);
    ASSERT_EQ(supplies.has_value(), row.expected.has_value());
    if (!supplies) continue;
    Levels levels;
    for (const auto& s : *supplies) levels.push_back(s.level);
    EXPECT_EQ(levels, *row.expected);
  }
}

TEST(IppMapping, MarkerColoursAndNames) {
  // There are three names but only two colours: both "none" and a missing colour read as nullopt.
  auto supplies = printing::supplies_from_markers({"Black Toner", "Waste", "Cyan"},
                                                  {"#000000", "none"}, {1, 2, 3});
  ASSERT_TRUE(supplies);
  EXPECT_EQ((*supplies)[0].name, "Black Toner");
  EXPECT_EQ((*supplies)[0].colour, "#000000");
  EXPECT_EQ((*supplies)[1].colour, std::nullopt);
  EXPECT_EQ((*supplies)[2].colour, std::nullopt);
}

TEST(IppMapping, JobIdsRoundTripAndRefuseGarbage) {
  using printing::JobRef;
  struct Row {
    const char* id;
    std::optional<JobRef> ref;
  };
  // The number follows the last hyphen, so Q--5 gives the queue Q-. The number must be a positive
  // decimal with no sign or leading zero that fits, and the 11-digit one does not. The queue must
  // be non-empty; non-ASCII names pass, while My Printer and ../jobs are refused.
  for (const auto& row : {
           Row{"Office_Laser-12", JobRef{"Office_Laser", 12}},
           Row{"Office-Laser-2-7", JobRef{"Office-Laser-2", 7}},
           Row{"Drucker_Büro-3", JobRef{"Drucker_Büro", 3}},
           Row{"Caf\xe9-4", JobRef{"Caf\xe9", 4}},  // a Latin-1 queue's job
           Row{"Q--5", JobRef{"Q-", 5}},
           Row{"job7", std::nullopt},
           Row{"Q-0", std::nullopt},
           Row{"Q-012", std::nullopt},
           Row{"Q-+5", std::nullopt},
           Row{"Q-5x", std::nullopt},
           Row{"Q-", std::nullopt},
           Row{"-5", std::nullopt},
           Row{"Q-99999999999", std::nullopt},
           Row{"My Printer-3", std::nullopt},
           Row{"../jobs-3", std::nullopt},
       }) {
    EXPECT_EQ(printing::parse_job_id(row.id), row.ref) << row.id;
  }
  EXPECT_EQ(printing::format_job_id("Studio_printer", 42), "Studio_printer-42");
}

TEST(IppMapping, SubmittedWording) {
  struct Row {
    CivilDay submitted;
    CivilDay today;
    const char* text;
  };
  // Exactly one day back reads as yesterday, even across the end of a month or year. Other days in
  // the current year, even future ones, read as month and day. Only a day in an earlier year adds
  // the year, as Dec 30, 2025 against Jan 1, 2026 shows.
  for (const auto& row : {
           Row{{2026, 3, 4}, {2026, 3, 4}, "today"},
           Row{{2026, 3, 3}, {2026, 3, 4}, "yesterday"},
           Row{{2026, 2, 28}, {2026, 3, 1}, "yesterday"},
           Row{{2025, 12, 31}, {2026, 1, 1}, "yesterday"},
           Row{{2026, 3, 2}, {2026, 3, 4}, "Mar 2"},
           Row{{2026, 12, 25}, {2026, 12, 31}, "Dec 25"},
           Row{{2025, 12, 30}, {2026, 1, 1}, "Dec 30, 2025"},
           Row{{2026, 3, 5}, {2026, 3, 4}, "Mar 5"},
       }) {
    EXPECT_EQ(printing::submitted_wording(row.submitted, row.today), row.text) << row.text;
  }
}

TEST(IppMapping, SubmittedWordingUsesLocalDays) {
  const char* saved = std::getenv("TZ");
  // The pointer that getenv returns may not survive setenv, so the old zone is copied in order to
  // restore it at the end.
  std::string saved_zone = saved ? saved : "";
  // A POSIX zone string: five hours behind UTC, no time zone files needed.
  setenv("TZ", "EST5", 1);
  // tzset makes the C library reread TZ before the time-based overload turns times into local
  // days.
  tzset();
  // 2026-03-04 03:00 UTC is still March 3 in New York.
  std::time_t submitted = 1772593200;
  // Six hours later is 09:00 UTC, which is 04:00 on March 4 at UTC-5, while the submission falls
  // at 22:00 on March 3. The local days therefore differ by one although the UTC day is the same.
  std::time_t now = submitted + 6 * 3600;
  EXPECT_EQ(printing::submitted_wording(submitted, now), "yesterday");
  EXPECT_EQ(printing::submitted_wording(now, now), "today");
  if (saved) {
    setenv("TZ", saved_zone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(IppMapping, QueueFromPrinterUri) {
  struct Row {
    const char* uri;
    const char* queue;
  };
  // The last segment under /printers/ or /classes/ is percent-decoded. An incomplete escape such
  // as %2 is kept as written, a query is cut off, and an empty URI gives an empty name.
  for (const auto& row :
       {Row{"ipp://localhost:631/printers/Office", "Office"},
        Row{"ipp://localhost/classes/Floor_2", "Floor_2"},
        Row{"ipp://h/printers/Drucker_B%C3%BCro", "Drucker_Büro"},
        Row{"ipp://h/printers/Odd%2", "Odd%2"}, Row{"ipp://h/printers/Q?x=1", "Q"}, Row{"", ""}}) {
    EXPECT_EQ(printing::queue_from_printer_uri(row.uri), row.queue) << row.uri;
  }
}

TEST(IppMapping, DisplayOrderPutsActiveJobsFirst) {
  auto job = [](const char* id, JobState state) {
    printing::PrintJob j;
    j.id = id;
    j.state = state;
    // The first member of the pair is the job number, read from the id after the two-character Q-
    // prefix.
    return std::pair{std::atoi(id + 2), j};
  };
  auto ordered =
      printing::in_display_order({job("Q-1", JobState::completed), job("Q-2", JobState::processing),
                                  job("Q-3", JobState::canceled), job("Q-4", JobState::pending),
                                  job("Q-5", JobState::stopped)});
  std::vector<std::string> ids;
  for (const auto& j : ordered) ids.push_back(j.id);
  // Active jobs come first in ascending number (2, 4, 5), then finished ones newest first (3
  // before 1).
  EXPECT_EQ(ids, (std::vector<std::string>{"Q-2", "Q-4", "Q-5", "Q-3", "Q-1"}));
}

}  // namespace
