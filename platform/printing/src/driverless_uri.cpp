#include "printing/driverless_uri.h"

#include <cups/http.h>

#include <algorithm>
#include <map>
#include <string_view>

namespace printing {
namespace {

bool is_ipv6(const ResolvedService& service) {
  return service.address.find(':') != std::string::npos;
}

// Lower ranks win: plain before secure, IPv4 before IPv6.
int rank(const ResolvedService& service) {
  return (service.secure ? 2 : 0) + (is_ipv6(service) ? 1 : 0);
}

}  // namespace

std::string driverless_uri(const ResolvedService& service) {
  char uri[HTTP_MAX_URI];
  std::string_view path = service.resource;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string resource = "/" + std::string(path);
  httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, service.secure ? "ipps" : "ipp", nullptr,
                  service.address.c_str(), service.port, resource.c_str());
  return uri;
}

std::vector<DiscoveredPrinter> discovered_printers(std::vector<ResolvedService> services) {
  std::map<std::string, ResolvedService> best;
  for (auto& service : services) {
    if (service.name.empty() || service.address.empty() || service.port <= 0) continue;
    auto found = best.find(service.name);
    if (found == best.end() || rank(service) < rank(found->second)) {
      best.insert_or_assign(service.name, std::move(service));
    }
  }
  std::vector<DiscoveredPrinter> printers;
  for (const auto& [name, service] : best) {
    auto note = service.note && !service.note->empty() ? service.note : std::nullopt;
    printers.push_back({driverless_uri(service), name, note});
  }
  return printers;
}

}  // namespace printing
