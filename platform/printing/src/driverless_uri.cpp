/*
 * Turns resolved DNS-SD services into driverless printer addresses and matches them with queues
 * that already exist. discovered_printers keeps one service per instance name, preferring plain
 * IPP and IPv4, and builds an ipp or ipps URI for each. mark_added compares each such URI with
 * every queue's device URI through reaches, which normalises both with split before comparing
 * them.
 */
#include "printing/driverless_uri.h"

#include <cups/http.h>

#include <algorithm>
#include <map>
#include <string_view>

namespace printing {
namespace {

bool is_ipv6(const ResolvedService& service) {
  // Only IPv6 literals contain a colon; dotted IPv4 addresses never do.
  return service.address.find(':') != std::string::npos;
}

// Lower ranks win: plain before secure, IPv4 before IPv6.
int rank(const ResolvedService& service) {
  // For example, plain IPP over IPv4 ranks 0 and IPPS over IPv6 ranks 3.
  return (service.secure ? 2 : 0) + (is_ipv6(service) ? 1 : 0);
}

struct Address {
  std::string scheme;
  std::string host;
  int port = 0;
  std::string resource;
};

std::string lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::optional<Address> split(std::string_view uri) {
  char scheme[32], user[256], host[256], resource[1024];
  int port = 0;
  const std::string text(uri);
  if (httpSeparateURI(HTTP_URI_CODING_ALL, text.c_str(), scheme, sizeof scheme, user, sizeof user,
                      host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
    return std::nullopt;
  }
  Address address{lowered(scheme), lowered(host), port, resource};
  while (address.host.ends_with('.')) address.host.pop_back();
  if (address.host == "127.0.0.1" || address.host == "::1" || address.host == "[::1]" ||
      address.host == "localhost.localdomain") {
    address.host = "localhost";
  }
  return address;
}

// "Lobby Printer._ipp._tcp.local" names the instance "Lobby Printer".
std::string instance_of(const std::string& host) {
  for (std::string_view type : {"._ipp._tcp", "._ipps._tcp"}) {
    if (auto at = host.find(type); at != std::string::npos) return host.substr(0, at);
  }
  return host;
}

}  // namespace

bool reaches(std::string_view device_uri, const DiscoveredPrinter& printer) {
  auto queue = split(device_uri);
  auto found = split(printer.uri);
  if (!queue || !found) return false;
  // A dnssd device URI names the service instance in its host, which split has already lowercased,
  // so it is matched by printer name rather than by address.
  if (queue->scheme == "dnssd") return instance_of(queue->host) == lowered(printer.name);
  // ipp and ipps count as one scheme, so a secure queue still matches a plain discovery of the
  // same host, port and path.
  auto family = [](const std::string& scheme) { return scheme == "ipps" ? "ipp" : scheme; };
  return family(queue->scheme) == family(found->scheme) && queue->host == found->host &&
         queue->port == found->port && queue->resource == found->resource;
}

void mark_added(std::vector<DiscoveredPrinter>& printers,
                const std::vector<ExistingQueue>& queues) {
  for (auto& printer : printers) {
    auto same = std::find_if(queues.begin(), queues.end(), [&](const ExistingQueue& queue) {
      return reaches(queue.device_uri, printer);
    });
    // The first queue that reaches the printer gives its name; otherwise the printer has no queue.
    printer.queue = same == queues.end() ? std::nullopt : std::optional(same->name);
  }
}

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
    // Services with no name, no address or no usable port are skipped.
    if (service.name.empty() || service.address.empty() || service.port <= 0) continue;
    auto found = best.find(service.name);
    // An equal rank keeps the service seen first.
    if (found == best.end() || rank(service) < rank(found->second)) {
      best.insert_or_assign(service.name, std::move(service));
    }
  }
  std::vector<DiscoveredPrinter> printers;
  for (const auto& [name, service] : best) {
    // An empty note is treated as no note.
    auto note = service.note && !service.note->empty() ? service.note : std::nullopt;
    // The std::map yields the printers sorted by name. The queue is left unset for mark_added to
    // fill in.
    printers.push_back({driverless_uri(service), name, note, std::nullopt});
  }
  return printers;
}

}  // namespace printing
