// Driverless discovery over DNS-SD on the sandbox's loopback.
#include <gtest/gtest.h>

#include <algorithm>

#include "environment.h"
#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

class Discovery : public testing::Test {
 protected:
  void SetUp() override {
    // Without a running DNS-SD daemon nothing is advertised, so every test here is skipped.
    if (!sandbox::has_dnssd()) {
      VANTRY_SKIP_WITHOUT("avahi-daemon could not start in the sandbox; nothing is advertised");
    }
  }

  std::optional<printing::DiscoveredPrinter> find(const std::string& name) {
    // Each call runs a fresh discovery. A failed discovery is recorded as a non-fatal failure and
    // yields nothing; otherwise the first entry whose name matches exactly is returned.
    auto found = service->discover_driverless();
    EXPECT_TRUE(found.has_value()) << found.error().text;
    if (!found) return std::nullopt;
    auto at = std::find_if(found->begin(), found->end(), [&](auto& p) { return p.name == name; });
    if (at == found->end()) return std::nullopt;
    return *at;
  }

  std::unique_ptr<printing::PrintingService> service = printing::make_system_service();
};

TEST_F(Discovery, FindsTheAdvertisedPrintersWithResolvedAddresses) {
  auto lobby = find("Lobby Printer");
  ASSERT_TRUE(lobby);
  // The address must be resolved to a loopback IP and port, not left as a DNS-SD name.
  EXPECT_TRUE(lobby->uri.starts_with("ipp://127.0.0.1:")) << lobby->uri;
  EXPECT_TRUE(lobby->uri.ends_with("/ipp/print")) << lobby->uri;
  EXPECT_EQ(lobby->location, "Ground floor lobby");
  auto cafe = find("Café Colour/2");
  ASSERT_TRUE(cafe);
  EXPECT_EQ(cafe->location, "Café, second floor");
}

// The queue keeps the accented letter, and the printer, once added, is
// found as added rather than offered again.
TEST_F(Discovery, ADiscoveredPrinterCanBeAddedOnce) {
  auto cafe = find("Café Colour/2");
  ASSERT_TRUE(cafe);
  auto added = service->add_driverless(cafe->uri, cafe->name);
  ASSERT_TRUE(added.has_value()) << added.error().text;
  // The queue name keeps "é", while the space and "/" become underscores.
  auto queue = probe::find_queue(*service, "Café_Colour_2");
  ASSERT_TRUE(queue);
  EXPECT_TRUE(queue->accepting);
  auto again = find("Café Colour/2");
  ASSERT_TRUE(again);
  // A later discovery reports the queue made for this printer; the lobby printer, never added, has
  // none.
  EXPECT_EQ(again->queue, "Café_Colour_2");
  auto lobby = find("Lobby Printer");
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->queue, std::nullopt);
}

}  // namespace
