/*
 * Table tests for the queue-name rules. is_valid_queue_name covers names the program creates, and
 * is_addressable_queue_name covers names it only has to reach. queue_name_from turns an announced
 * printer name into a valid queue name, and choose_queue_name avoids taking a name that already
 * belongs to another printer's queue. Each table runs in a loop and streams its input on failure,
 * so one bad row does not hide the rest. Every derived name is also passed back through
 * is_valid_queue_name, which ties the two rules together.
 */
#include "printing/queue_name.h"

#include <gtest/gtest.h>

namespace {

// The rows put the limit at 127 bytes: 127 passes and 128 fails. They reject the empty name,
// spaces, slashes, backslashes, '?', '#', quotes, control bytes and the rows with raw high bytes.
TEST(QueueName, ValidNames) {
  struct Row {
    std::string name;
    bool valid;
  };
  for (const auto& row : {
           Row{"Office_Laser", true},
           Row{"Drucker_Büro", true},
           Row{"a-b.c@d", true},
           Row{std::string(127, 'q'), true},
           Row{std::string(128, 'q'), false},
           Row{"", false},
           Row{"My Printer", false},
           Row{"a/b", false},
           Row{"..\\x", false},
           Row{"x?y", false},
           Row{"x#y", false},
           Row{"it's", false},
           Row{"say\"hi\"", false},
           Row{"tab\there", false},
           Row{"del\x7f", false},
           Row{"bad\xff"
               "utf8",
               false},
           Row{"cut\xc3", false},
       }) {
    EXPECT_EQ(printing::is_valid_queue_name(row.name), row.valid) << row.name;
  }
}

// A queue another program added with a Latin-1 name can still be paused,
// chosen or printed to; nothing that changes a request's path gets through.
TEST(QueueName, AddressableNamesMayHoldBytesThatAreNotUtf8) {
  struct Row {
    std::string name;
    bool addressable;
  };
  // These differ from the valid-name rows only in letting raw high bytes through. The empty name,
  // 128 bytes, and path, query, fragment, space and control characters still fail.
  for (const auto& row : {
           Row{"Office_Laser", true},
           Row{"Caf\xe9", true},
           Row{"bad\xff\xfe", true},
           Row{"cut\xc3", true},
           Row{"", false},
           Row{std::string(128, '\xe9'), false},
           Row{"Caf\xe9/..", false},
           Row{"Caf\xe9?x", false},
           Row{"Caf\xe9#x", false},
           Row{"Caf\xe9 x", false},
           Row{"Caf\xe9\x01", false},
       }) {
    EXPECT_EQ(printing::is_addressable_queue_name(row.name), row.addressable) << row.name;
  }
}

TEST(QueueName, DerivedFromAnnouncedNames) {
  struct Row {
    std::string announced;
    std::string queue;
  };
  // Runs of separators and disallowed characters become one underscore, and underscores at either
  // end are dropped. A name left empty becomes "Printer". Cutting to 127 bytes never splits a
  // character: 126 x's plus a two-byte é would be 128 bytes, so the é goes, while 125 x's plus é
  // fits exactly. In the last row, 126 x's plus "_y" is cut to 126 x's plus "_", and the trailing
  // underscore is then dropped.
  for (const auto& row : {
           Row{"Lobby Printer", "Lobby_Printer"},
           Row{"Café Colour/2", "Café_Colour_2"},
           Row{"HP LaserJet 400 [A1B2C3]", "HP_LaserJet_400_A1B2C3"},
           Row{"../../etc/passwd", "etc_passwd"},
           Row{"$(rm -rf /); echo `id`", "rm_-rf_echo_id"},
           Row{"  spaced  out  ", "spaced_out"},
           Row{"___", "Printer"},
           Row{"", "Printer"},
           Row{"日本語プリンター", "日本語プリンター"},
           Row{"Imprimante\u00a0Épée", "Imprimante_Épée"},
           Row{"Tab\u0085C1", "Tab_C1"},
           Row{"Bad\xff\xfeUTF", "Bad_UTF"},
           Row{"\u200b\u3000", "Printer"},
           Row{std::string(126, 'x') + "é", std::string(126, 'x')},
           Row{std::string(125, 'x') + "é", std::string(125, 'x') + "é"},
           Row{"-dash-", "-dash-"},
           Row{std::string(200, 'x'), std::string(127, 'x')},
           Row{std::string(126, 'x') + " y", std::string(126, 'x')},
       }) {
    std::string queue = printing::queue_name_from(row.announced);
    EXPECT_EQ(queue, row.queue) << row.announced;
    // Every derived name must also pass the stricter check.
    EXPECT_TRUE(printing::is_valid_queue_name(queue)) << queue;
  }
}

TEST(QueueName, ChoosingNeverTakesAnotherPrintersQueue) {
  using printing::ChosenQueue;
  std::vector<printing::ExistingQueue> existing = {
      {"Lobby", "ipp://10.0.0.1:631/ipp/print"},
      {"lobby_2", "ipp://10.0.0.2:631/ipp/print"},
      {"Hall", "ipp://10.0.0.3:631/ipp/print"},
  };
  struct Row {
    const char* base;
    const char* uri;
    std::optional<ChosenQueue> chosen;
  };
  for (const auto& row : {
           Row{"New", "ipp://10.0.0.9:631/ipp/print", ChosenQueue{"New", true}},
           Row{"Lobby", "ipp://10.0.0.1:631/ipp/print", ChosenQueue{"Lobby", false}},
           Row{"LOBBY", "ipp://10.0.0.2:631/ipp/print", ChosenQueue{"lobby_2", false}},
           Row{"Lobby", "ipp://10.0.0.9:631/ipp/print", ChosenQueue{"Lobby_3", true}},
           Row{"Hall", "ipp://10.0.0.9:631/ipp/print", ChosenQueue{"Hall_2", true}},
       }) {
    EXPECT_EQ(printing::choose_queue_name(row.base, row.uri, existing), row.chosen) << row.base;
  }
}

TEST(QueueName, ChoosingKeepsLongNamesWithinTheLimit) {
  std::string base(127, 'L');
  std::vector<printing::ExistingQueue> existing = {{base, "ipp://a/"}};
  auto chosen = printing::choose_queue_name(base, "ipp://b/", existing);
  ASSERT_TRUE(chosen);
  // 127 L's plus "_2" would be 129 bytes, so the base is cut to 125 L's and the result is exactly
  // 127.
  EXPECT_EQ(chosen->name, std::string(125, 'L') + "_2");

  // A suffix never splits a character in two.
  std::string accented = std::string(124, 'L') + "é";
  chosen = printing::choose_queue_name(accented, "ipp://b/", {{accented, "ipp://a/"}});
  ASSERT_TRUE(chosen);
  // 124 L's plus é is 126 bytes. Adding "_2" needs a cut to 125 bytes, which would land inside é,
  // so the whole é is dropped.
  EXPECT_EQ(chosen->name, std::string(124, 'L') + "_2");
  EXPECT_TRUE(printing::is_valid_queue_name(chosen->name));
}

TEST(QueueName, ChoosingGivesUpAfterNinetyNine) {
  std::vector<printing::ExistingQueue> existing = {{"P", "ipp://x/"}};
  for (int n = 2; n <= 99; ++n) existing.push_back({"P_" + std::to_string(n), "ipp://x/"});
  // "P" and every suffix from _2 to _99 are taken by a different URI, so nullopt comes back
  // instead of "P_100".
  EXPECT_EQ(printing::choose_queue_name("P", "ipp://y/", existing), std::nullopt);
}

}  // namespace
