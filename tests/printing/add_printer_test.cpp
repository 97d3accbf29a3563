// Adding driverless printers by address against the sandbox.
#include <gtest/gtest.h>

#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using namespace std::chrono_literals;

// The queue name is derived from the display name: spaces become underscores and parentheses are
// dropped, so "Hall printer (2nd floor)" is looked up as "Hall_printer_2nd_floor".
TEST(AddPrinter, AddsAnEnabledAcceptingQueueFromAnAddress) {
  std::string uri = sandbox::printer("T_add_target", false);
  auto service = printing::make_system_service();
  auto added = service->add_driverless(uri, "Hall printer (2nd floor)");
  ASSERT_TRUE(added.has_value()) << added.error().text;
  auto queue = probe::find_queue(*service, "Hall_printer_2nd_floor");
  ASSERT_TRUE(queue);
  EXPECT_EQ(queue->state, printing::QueueState::idle);
  EXPECT_TRUE(queue->accepting);
  EXPECT_EQ(probe::queue_attribute("Hall_printer_2nd_floor", "device-uri"), uri);
  // A make-and-model other than the raw-queue value shows the queue was given a model from the
  // printer rather than left raw.
  EXPECT_NE(probe::queue_attribute("Hall_printer_2nd_floor", "printer-make-and-model"),
            "Local Raw Printer");
  // The display name itself is kept unchanged as the queue's description.
  EXPECT_EQ(probe::queue_attribute("Hall_printer_2nd_floor", "printer-info"),
            "Hall printer (2nd floor)");
}

// A second printer with the same name gets a queue of its own; the same
// printer added twice keeps its one queue.
TEST(AddPrinter, SameNameNeverTakesOverAnotherQueue) {
  std::string first = sandbox::printer("T_add_first", false);
  std::string second = sandbox::printer("T_add_second", false);
  auto service = printing::make_system_service();
  ASSERT_TRUE(service->add_driverless(first, "Twin").has_value());
  ASSERT_TRUE(service->add_driverless(second, "Twin").has_value());
  // Adding the first address again under the same name must reuse its queue, so no third queue
  // appears.
  ASSERT_TRUE(service->add_driverless(first, "Twin").has_value());
  EXPECT_EQ(probe::queue_attribute("Twin", "device-uri"), first);
  // The second address under "Twin" gets the next free suffix.
  EXPECT_EQ(probe::queue_attribute("Twin_2", "device-uri"), second);
  EXPECT_FALSE(probe::find_queue(*service, "Twin_3"));
}

TEST(AddPrinter, NetworkNamesCannotShapeTheQueueName) {
  std::string uri = sandbox::printer("T_add_hostile", false);
  auto service = printing::make_system_service();
  // The test expects the leading "../../" to be dropped, "~" and "#" removed, and each run of
  // spaces and punctuation collapsed into one underscore, while the hyphen stays.
  ASSERT_TRUE(service->add_driverless(uri, "../../Office_Laser; rm -rf ~ #1").has_value());
  EXPECT_EQ(probe::queue_attribute("Office_Laser_rm_-rf_1", "device-uri"), uri);
  EXPECT_NE(probe::queue_attribute("Office_Laser", "device-uri"), uri);
}

TEST(AddPrinter, OnlyResolvedIppAddressesAreAccepted) {
  auto service = printing::make_system_service();
  // Each of these is refused: other schemes, an unresolved DNS-SD name, an ipp address without a
  // host, text that is no URI, and the empty string.
  for (const std::string uri : {"file:///etc/passwd", "dnssd://Lobby%20Printer._ipp._tcp.local/",
                                "socket://127.0.0.1:9100", "ipp://", "not a uri", ""}) {
    EXPECT_FALSE(service->add_driverless(uri, "Refused").has_value()) << uri;
  }
  EXPECT_FALSE(probe::find_queue(*service, "Refused"));
}

TEST(AddPrinter, UnreachablePrinterFailsAndLeavesNoQueue) {
  printing::SystemServiceOptions options;
  // The three-second setup limit bounds how long the failing add can take.
  options.setup_limit = 3s;
  auto service = printing::make_system_service(options);
  EXPECT_FALSE(service->add_driverless("ipp://localhost:9/ipp/print", "Nobody Home").has_value());
  EXPECT_FALSE(probe::find_queue(*service, "Nobody_Home"));
}

}  // namespace
