/*
 * Checks three things: how a resolved network print service becomes a driverless printer URI, how
 * several services are reduced to one entry per printer, and how an existing queue's device URI is
 * matched to a discovered printer so that the printer is marked as added.
 */
#include "printing/driverless_uri.h"

#include <gtest/gtest.h>

namespace {

using printing::ResolvedService;

TEST(DriverlessUri, BuiltFromTheResolvedService) {
  struct Row {
    ResolvedService service;
    const char* uri;
  };
  // The boolean field picks ipps over ipp. The path gets exactly one leading slash, IPv6 hosts are
  // bracketed, and a zone suffix is written in the v1. form with + in place of %.
  for (const auto& row : {
           Row{{"Lobby", false, "127.0.0.1", 8631, "ipp/print", {}},
               "ipp://127.0.0.1:8631/ipp/print"},
           Row{{"Lobby", true, "192.0.2.7", 443, "ipp/print", {}},
               "ipps://192.0.2.7:443/ipp/print"},
           Row{{"Lobby", false, "192.0.2.7", 631, "/printers/x", {}},
               "ipp://192.0.2.7:631/printers/x"},
           Row{{"Lobby", false, "192.0.2.7", 631, "", {}}, "ipp://192.0.2.7:631/"},
           Row{{"Lobby", false, "2001:db8::7", 631, "ipp/print", {}},
               "ipp://[2001:db8::7]:631/ipp/print"},
           Row{{"Lobby", false, "fe80::1%eth0", 631, "ipp/print", {}},
               "ipp://[v1.fe80::1+eth0]:631/ipp/print"},
       }) {
    EXPECT_EQ(printing::driverless_uri(row.service), row.uri);
  }
}

TEST(DriverlessUri, OneEntryPerPrinterPreferringPlainIpv4) {
  std::vector<ResolvedService> services = {
      {"Lobby", true, "127.0.0.1", 8000, "ipp/print", "Ground floor"},
      {"Lobby", false, "::1", 8000, "ipp/print", "Ground floor"},
      {"Lobby", false, "127.0.0.1", 8000, "ipp/print", "Ground floor"},
      {"Attic", true, "127.0.0.1", 9000, "ipp/print", ""},
      {"", false, "127.0.0.1", 1, "x", {}},
      {"Broken", false, "", 1, "x", {}},
  };
  // Lobby's three services collapse to the plain ipp IPv4 one, and the nameless and hostless
  // services are dropped. Attic keeps its only service, an ipps one, and its empty location reads
  // as nullopt. Attic comes first although it was listed after Lobby.
  auto printers = printing::discovered_printers(services);
  ASSERT_EQ(printers.size(), 2u);
  EXPECT_EQ(printers[0], (printing::DiscoveredPrinter{"ipps://127.0.0.1:9000/ipp/print", "Attic",
                                                      std::nullopt, std::nullopt}));
  EXPECT_EQ(printers[1], (printing::DiscoveredPrinter{"ipp://127.0.0.1:8000/ipp/print", "Lobby",
                                                      "Ground floor", std::nullopt}));
}

TEST(DriverlessUri, AQueueReachesThePrinterAtTheSameAddress) {
  const printing::DiscoveredPrinter lobby{"ipp://127.0.0.1:8000/ipp/print", "Lobby Printer",
                                          std::nullopt, std::nullopt};
  struct Row {
    const char* device_uri;
    bool reaches;
  };
  for (const auto& row : {
           Row{"ipp://127.0.0.1:8000/ipp/print", true},
           Row{"ipp://localhost:8000/ipp/print", true},
           Row{"IPP://LOCALHOST.:8000/ipp/print", true},
           Row{"ipps://localhost:8000/ipp/print", true},
           Row{"dnssd://Lobby%20Printer._ipp._tcp.local/?uuid=1234", true},
           Row{"dnssd://Lobby%20Printer%202._ipp._tcp.local/", false},
           Row{"ipp://localhost:8001/ipp/print", false},
           Row{"ipp://localhost:8000/ipp/faxout", false},
           Row{"ipp://192.0.2.7:8000/ipp/print", false},
           Row{"socket://127.0.0.1:8000", false},
           Row{"", false},
           Row{"not a uri", false},
       }) {
    EXPECT_EQ(printing::reaches(row.device_uri, lobby), row.reaches) << row.device_uri;
  }
}

TEST(DriverlessUri, PrintersWithAQueueAreMarked) {
  std::vector<printing::DiscoveredPrinter> found = {
      {"ipp://127.0.0.1:8000/ipp/print", "Lobby", std::nullopt, std::nullopt},
      {"ipp://127.0.0.1:8001/ipp/print", "Hall", std::nullopt, "stale"},
  };
  // Lobby takes the name of the queue whose device URI reaches it. Hall is reached by no queue, so
  // it loses the queue value it had before.
  printing::mark_added(found, {{"Office", "ipp://localhost:9000/ipp/print"},
                               {"Lobby_Printer", "ipp://localhost:8000/ipp/print"}});
  EXPECT_EQ(found[0].queue, "Lobby_Printer");
  EXPECT_EQ(found[1].queue, std::nullopt);
}

}  // namespace
