/*
 * Finds IPP printers on the local network through the avahi daemon and resolves each one to an
 * address, a port and TXT details. browse_printers runs one avahi simple-poll loop and creates a
 * service browser for each of the two service types. Each browser reports names to on_browsed,
 * which starts a resolver per name, and on_resolved records each answer. The shared Browse record
 * counts browsers that have not finished and resolvers still waiting. The loop stops when both
 * counts reach zero, when a browser fails, when polling fails, or when the limit passes.
 */
#include "dnssd_browse.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/simple-watch.h>
#include <net/if.h>

#include <memory>
#include <optional>
#include <string>

namespace printing::dnssd {
namespace {

// on_resolved sets `secure` by comparing the service type with this string.
constexpr const char* kSecureType = "_ipps._tcp";
constexpr const char* kTypes[] = {"_ipp._tcp", kSecureType};

// A Browse lives on browse_printers' stack and reaches every callback as user data. It is declared
// before the client there, so the client, with every browser and resolver that could still call
// back, is freed first.
struct Browse {
  AvahiClient* client = nullptr;
  int browsing = 0;   // browsers that have not said "all for now"
  int resolving = 0;  // resolvers still waiting
  std::optional<std::string> failure;
  std::vector<ResolvedService> found;
};

std::optional<std::string> txt_value(AvahiStringList* txt, const char* key) {
  AvahiStringList* entry = avahi_string_list_find(txt, key);
  if (!entry) return std::nullopt;
  char* name = nullptr;
  char* value = nullptr;
  // A key with no "=" has no value, so it also gives none. Both strings come from avahi and are
  // freed with avahi_free.
  if (avahi_string_list_get_pair(entry, &name, &value, nullptr) != 0) return std::nullopt;
  std::optional<std::string> text;
  if (value) text = value;
  avahi_free(name);
  avahi_free(value);
  return text;
}

// Link-local IPv6 addresses need the interface to be reachable.
std::string address_text(const AvahiAddress& address, AvahiIfIndex interface) {
  char text[AVAHI_ADDRESS_STR_MAX];
  avahi_address_snprint(text, sizeof text, &address);
  std::string result = text;
  char name[IF_NAMESIZE];
  // Only link-local IPv6 addresses get a zone: fe80::1 seen on eth0 becomes fe80::1%eth0. A
  // negative or unknown interface index leaves the address bare.
  if (address.proto == AVAHI_PROTO_INET6 && result.starts_with("fe80:") && interface >= 0 &&
      if_indextoname(static_cast<unsigned>(interface), name)) {
    result += "%" + std::string(name);
  }
  return result;
}

void on_resolved(AvahiServiceResolver* resolver, AvahiIfIndex interface, AvahiProtocol,
                 AvahiResolverEvent event, const char* name, const char* type, const char*,
                 const char*, const AvahiAddress* address, uint16_t port, AvahiStringList* txt,
                 AvahiLookupResultFlags, void* data) {
  auto* browse = static_cast<Browse*>(data);
  // Failed or incomplete answers are dropped without being recorded.
  if (event == AVAHI_RESOLVER_FOUND && address && name && type) {
    browse->found.push_back(ResolvedService{
        .name = name,
        .secure = std::string_view(type) == kSecureType,
        .address = address_text(*address, interface),
        .port = port,
        .resource = txt_value(txt, "rp").value_or(""),
        .note = txt_value(txt, "note"),
    });
  }
  // The resolver is freed and the count lowered on every event, including failures, so the loop
  // can end.
  avahi_service_resolver_free(resolver);
  --browse->resolving;
}

void on_browsed(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol,
                AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                AvahiLookupResultFlags, void* data) {
  auto* browse = static_cast<Browse*>(data);
  switch (event) {
    case AVAHI_BROWSER_NEW:
      // The address family follows the one the service was seen on, so a
      // printer seen over IPv4 is reached over IPv4.
      if (avahi_service_resolver_new(browse->client, interface, protocol, name, type, domain,
                                     protocol, static_cast<AvahiLookupFlags>(0), on_resolved,
                                     browse)) {
        // The count rises only when a resolver was actually created. An uncounted failure just
        // means that service is missing from the results.
        ++browse->resolving;
      }
      break;
    case AVAHI_BROWSER_ALL_FOR_NOW:
      --browse->browsing;
      break;
    case AVAHI_BROWSER_FAILURE:
      // A failure stops the loop, and browse_printers then returns this error instead of anything
      // already found.
      browse->failure = avahi_strerror(avahi_client_errno(browse->client));
      break;
    default:
      break;
  }
}

// Client state changes are ignored; trouble surfaces through browser failures or through the poll.
void on_client_state(AvahiClient*, AvahiClientState, void*) {}

struct PollDeleter {
  void operator()(AvahiSimplePoll* poll) const { avahi_simple_poll_free(poll); }
};
struct ClientDeleter {
  void operator()(AvahiClient* client) const { avahi_client_free(client); }
};

}  // namespace

Result<std::vector<ResolvedService>> browse_printers(std::chrono::milliseconds limit) {
  std::unique_ptr<AvahiSimplePoll, PollDeleter> poll(avahi_simple_poll_new());
  if (!poll) return std::unexpected(ServiceError{"cannot set up DNS-SD browsing"});
  Browse browse;
  int error = 0;
  // Frees the browsers and resolvers it owns before the poll goes.
  std::unique_ptr<AvahiClient, ClientDeleter> client(
      avahi_client_new(avahi_simple_poll_get(poll.get()), static_cast<AvahiClientFlags>(0),
                       on_client_state, nullptr, &error));
  if (!client) return std::unexpected(ServiceError{std::string("avahi: ") + avahi_strerror(error)});
  browse.client = client.get();
  for (const char* type : kTypes) {
    if (!avahi_service_browser_new(client.get(), AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, type, nullptr,
                                   static_cast<AvahiLookupFlags>(0), on_browsed, &browse)) {
      return std::unexpected(
          ServiceError{std::string("avahi: ") + avahi_strerror(avahi_client_errno(client.get()))});
    }
    // The count rises only after the browser exists; the browser's "all for now" event brings it
    // down again.
    ++browse.browsing;
  }
  // The deadline is fixed once, and each wait is capped at the time left. With a 2000 ms limit and
  // 1500 ms used, the next poll waits at most 500 ms.
  auto deadline = std::chrono::steady_clock::now() + limit;
  while ((browse.browsing > 0 || browse.resolving > 0) && !browse.failure) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    // A nonzero return from the poll ends the wait, and whatever was resolved is returned.
    if (avahi_simple_poll_iterate(poll.get(), static_cast<int>(left.count())) != 0) break;
  }
  if (browse.failure) return std::unexpected(ServiceError{"avahi: " + *browse.failure});
  // The same printer can appear several times, once per type, protocol or interface. Merging those
  // entries is left to the caller.
  return std::move(browse.found);
}

}  // namespace printing::dnssd
