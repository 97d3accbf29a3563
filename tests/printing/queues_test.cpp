// The three list calls against the sandbox print system.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

// A queue with no supplies list gives an empty vector. Levels stay optional so that unknown levels
// compare as nullopt.
std::vector<std::optional<std::uint8_t>> levels_of(const printing::PrinterQueue& queue) {
  std::vector<std::optional<std::uint8_t>> levels;
  for (const auto& supply : queue.supplies.value_or(std::vector<printing::MarkerSupply>{})) {
    levels.push_back(supply.level);
  }
  return levels;
}

// A loopback port on which nothing listens: a scheduler that is down.
int closed_port() {
  // Binding to port 0 lets the kernel pick a free loopback port; getsockname reads that port back,
  // and closing the socket leaves nothing listening on it.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

TEST(Queues, ListsTheSandboxPrintersWithStatesAndDefault) {
  auto service = printing::make_system_service();
  auto queues = service->queues();
  ASSERT_TRUE(queues.has_value()) << queues.error().text;
  for (const char* name : {"Office_Laser", "Studio_Photo", "Front_Desk"}) {
    auto queue = probe::find_queue(*service, name);
    ASSERT_TRUE(queue) << name;
    EXPECT_TRUE(queue->accepting) << name;
    EXPECT_TRUE(queue->responded) << name;
    // Office_Laser is the sandbox's default queue; no other of the three may be flagged.
    EXPECT_EQ(queue->is_default, std::string(name) == "Office_Laser") << name;
    // A queue with no condition must not carry the literal "none" reason.
    EXPECT_TRUE(std::find(queue->state_reasons.begin(), queue->state_reasons.end(), "none") ==
                queue->state_reasons.end());
  }
  // Exactly one queue in the whole list is flagged default, not just among the three named ones.
  EXPECT_EQ(std::count_if(queues->begin(), queues->end(), [](auto& q) { return q.is_default; }), 1);
}

TEST(Queues, ReportsSupplyLevelsNamesAndColours) {
  auto service = printing::make_system_service();
  auto office = probe::find_queue(*service, "Office_Laser");
  ASSERT_TRUE(office && office->supplies);
  ASSERT_EQ(office->supplies->size(), 4u);
  // Supplies keep their order, so index 0 is the black toner; the levels below follow the same
  // order.
  EXPECT_EQ((*office->supplies)[0].name, "Black Toner");
  EXPECT_EQ((*office->supplies)[0].colour, "#000000");
  EXPECT_EQ(levels_of(*office), (std::vector<std::optional<std::uint8_t>>{72, 64, 81, 55}));
}

TEST(Queues, NegativeMarkerLevelsGiveSuppliesWithoutLevel) {
  auto service = printing::make_system_service();
  auto studio = probe::find_queue(*service, "Studio_Photo");
  ASSERT_TRUE(studio && studio->supplies);
  // Only the first supply has a level (40); the other three come back as nullopt.
  EXPECT_EQ(levels_of(*studio), (std::vector<std::optional<std::uint8_t>>{
                                    40, std::nullopt, std::nullopt, std::nullopt}));
}

TEST(Queues, PrinterWithoutMarkersHasNoSupplies) {
  auto service = printing::make_system_service();
  auto front = probe::find_queue(*service, "Front_Desk");
  ASSERT_TRUE(front);
  EXPECT_FALSE(front->supplies.has_value());
}

TEST(Queues, ReportsAConditionOfThePrinter) {
  sandbox::printer("T_condition");
  // The sandbox script sets the condition on the new virtual printer; setting "none" afterwards
  // clears it.
  sandbox::run({"condition", "T_condition", "media-empty"});
  auto service = printing::make_system_service();
  auto queue = probe::find_queue(*service, "T_condition");
  ASSERT_TRUE(queue);
  // starts_with lets the reason carry any suffix after "media-empty".
  EXPECT_TRUE(std::any_of(queue->state_reasons.begin(), queue->state_reasons.end(),
                          [](const std::string& r) { return r.starts_with("media-empty"); }));
  sandbox::run({"condition", "T_condition", "none"});
  // find_queue lists the queues afresh, so the cleared condition shows without a new service.
  queue = probe::find_queue(*service, "T_condition");
  ASSERT_TRUE(queue);
  EXPECT_TRUE(queue->state_reasons.empty());
}

TEST(Scanners, ListsTheTestScanner) {
  auto service = printing::make_system_service();
  auto scanners = service->scanners();
  ASSERT_TRUE(scanners.has_value()) << scanners.error().text;
  ASSERT_FALSE(scanners->empty());
  EXPECT_EQ(scanners->front().id, "test:0");
  EXPECT_EQ(scanners->front().name, "Noname frontend-tester");
}

TEST(SchedulerDown, PrintersAndJobsFailWhileScannersArrive) {
  printing::SystemServiceOptions options;
  options.cups_host = "localhost";
  options.cups_port = closed_port();
  // The scheduler host and port point at the closed port. Queues, jobs and set_enabled must fail
  // with an error, while scanner listing does not depend on these options and still succeeds.
  auto service = printing::make_system_service(options);
  auto queues = service->queues();
  auto jobs = service->jobs();
  auto scanners = service->scanners();
  ASSERT_FALSE(queues.has_value());
  EXPECT_FALSE(queues.error().text.empty());
  EXPECT_FALSE(jobs.has_value());
  ASSERT_TRUE(scanners.has_value());
  EXPECT_FALSE(scanners->empty());
  EXPECT_FALSE(service->set_enabled("Office_Laser", false).has_value());
}

}  // namespace
