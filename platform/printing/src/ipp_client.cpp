/*
 * Builds the IPP client pieces that the answer reader relies on: a connection whose heap-held
 * clock is checked by libcups on each quiet wake, the scheduler address and URIs, requests that
 * name the user, and typed reads from response groups. A caller connects, builds a request with
 * new_request and request_attributes, and sends it through the exchange functions, each of which
 * restarts the clock first. groups_of splits a response into AttributeGroup views that hold raw
 * attribute pointers, so they are valid only while that response is alive.
 */
#include "ipp_client.h"

#include "cups_login.h"

#include <cerrno>
#include <cstring>

namespace printing::ipp {

// The clock lives on the heap because its address is handed to libcups as callback data; the
// Connection is returned by value from connect and moved, which would otherwise leave libcups
// pointing at a dead clock.
Connection::Connection(HttpPtr http, std::chrono::milliseconds limit)
    : clock_(std::make_unique<Clock>(Clock{limit, {}, false})), http_(std::move(http)) {
  // Sets a deadline before the callback is registered, so a wake during the first request never
  // reads an uninitialised time.
  restart_limit();
  // libcups takes the wake interval in seconds: 40 ms becomes 0.04.
  const double wake = std::chrono::duration<double>(kWakeInterval).count();
  httpSetTimeout(http_.get(), wake, &Connection::on_quiet, clock_.get());
}

void Connection::restart_limit() {
  // Each call moves the deadline to now plus the whole limit; with a 3000 ms limit, a request sent
  // at t=5 s may run until t=8 s.
  clock_->deadline = std::chrono::steady_clock::now() + clock_->limit;
  clock_->expired = false;
}

void Connection::set_limit(std::chrono::milliseconds limit) {
  // Takes effect at once, because the deadline is restarted from now with the new limit.
  clock_->limit = limit;
  restart_limit();
}

bool Connection::timed_out() const { return clock_->expired; }

// libcups asks this whenever the connection was quiet for a wake interval:
// 1 waits on, 0 gives up.
int Connection::on_quiet(http_t*, void* data) {
  auto* clock = static_cast<Clock*>(data);
  // Once the deadline passes, expired stays true until restart_limit clears it, so failure() can
  // tell a timeout apart from other errors after the fact.
  if (std::chrono::steady_clock::now() < clock->deadline) return 1;
  clock->expired = true;
  return 0;
}

Endpoint resolve(const Endpoint& configured) {
  if (!configured.host.empty()) {
    // A port of zero or less falls back to the IPP default; an empty host ignores the configured
    // port altogether and takes libcups' own server with the default port.
    return {configured.host, configured.port > 0 ? configured.port : ippPort()};
  }
  return {cupsServer(), ippPort()};
}

Result<Connection> connect(const Endpoint& endpoint, std::chrono::milliseconds limit) {
  // Registered before connecting so that any password prompt raised on this connection goes to
  // answer_password rather than to libcups' default prompt.
  cupsSetPasswordCB2(answer_password, nullptr);
  // Blocking connection with any address family, the libcups encryption setting and the request
  // limit as the connect timeout in milliseconds.
  HttpPtr http(httpConnect2(endpoint.host.c_str(), endpoint.port, nullptr, AF_UNSPEC,
                            cupsEncryption(), 1, static_cast<int>(limit.count()), nullptr));
  if (!http) {
    return std::unexpected(ServiceError{"cannot reach the scheduler at " + endpoint.host + ":" +
                                        std::to_string(endpoint.port) + ": " +
                                        std::strerror(errno)});
  }
  return Connection(std::move(http), limit);
}

ServiceError timed_out_error(const char* what, std::chrono::milliseconds limit) {
  // The message gives the operation and the limit, for example "Get-Jobs: the scheduler did not
  // answer within 3000 ms".
  return ServiceError{std::string(what) + ": the scheduler did not answer within " +
                          std::to_string(limit.count()) + " ms",
                      true};
}

std::string printer_uri(const Endpoint& endpoint, std::string_view queue) {
  char uri[HTTP_MAX_URI];
  std::string resource = "/printers/" + std::string(queue);
  httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", endpoint.port,
                  resource.c_str());
  return uri;
}

std::string job_uri(const Endpoint& endpoint, int number) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", endpoint.port,
                   "/jobs/%d", number);
  return uri;
}

IppPtr new_request(ipp_op_t operation, const char* target_name, const std::string& target_uri) {
  // ippNewRequest adds the charset and language attributes; the target follows them directly,
  // ahead of requesting-user-name.
  IppPtr request(ippNewRequest(operation));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, target_name, nullptr,
               target_uri.c_str());
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

IppPtr new_request(ipp_op_t operation) {
  IppPtr request(ippNewRequest(operation));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

void request_attributes(ipp_t* request, const std::vector<const char*>& names) {
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(names.size()), nullptr, names.data());
}

ipp_attribute_t* AttributeGroup::find(std::string_view name) const {
  // Linear scan; the first attribute with the name wins, and unnamed attributes are skipped.
  for (ipp_attribute_t* attribute : attributes_) {
    const char* own = ippGetName(attribute);
    if (own && name == own) return attribute;
  }
  return nullptr;
}

std::optional<int> AttributeGroup::integer(std::string_view name) const {
  ipp_attribute_t* attribute = find(name);
  if (!attribute || ippGetCount(attribute) < 1) return std::nullopt;
  ipp_tag_t tag = ippGetValueTag(attribute);
  // Only integer or enum values count, and only the first value is read; a text attribute of the
  // same name gives nullopt.
  if (tag != IPP_TAG_INTEGER && tag != IPP_TAG_ENUM) return std::nullopt;
  return ippGetInteger(attribute, 0);
}

std::optional<std::string> AttributeGroup::text(std::string_view name) const {
  ipp_attribute_t* attribute = find(name);
  if (!attribute || ippGetCount(attribute) < 1) return std::nullopt;
  const char* value = ippGetString(attribute, 0, nullptr);
  // ippGetString yields null for values that are not strings, which is reported as absent.
  if (!value) return std::nullopt;
  return std::string(value);
}

std::vector<std::string> AttributeGroup::texts(std::string_view name) const {
  std::vector<std::string> values;
  ipp_attribute_t* attribute = find(name);
  if (!attribute) return values;
  // Values that are not strings are left out, so the result can be shorter than the attribute's
  // count.
  for (int i = 0; i < ippGetCount(attribute); ++i) {
    const char* value = ippGetString(attribute, i, nullptr);
    if (value) values.emplace_back(value);
  }
  return values;
}

std::vector<int> AttributeGroup::integers(std::string_view name) const {
  std::vector<int> values;
  ipp_attribute_t* attribute = find(name);
  // Unlike integer(), enum values are not accepted here.
  if (!attribute || ippGetValueTag(attribute) != IPP_TAG_INTEGER) return values;
  for (int i = 0; i < ippGetCount(attribute); ++i) values.push_back(ippGetInteger(attribute, i));
  return values;
}

std::optional<bool> AttributeGroup::boolean(std::string_view name) const {
  ipp_attribute_t* attribute = find(name);
  if (!attribute || ippGetValueTag(attribute) != IPP_TAG_BOOLEAN) return std::nullopt;
  return ippGetBoolean(attribute, 0) != 0;
}

std::vector<AttributeGroup> groups_of(ipp_t* response, ipp_tag_t tag) {
  std::vector<AttributeGroup> groups;
  std::vector<ipp_attribute_t*> current;
  for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
       attribute = ippNextAttribute(response)) {
    // A separator (no name) or another group tag ends the current group.
    if (ippGetGroupTag(attribute) != tag || !ippGetName(attribute)) {
      if (!current.empty()) groups.emplace_back(std::move(current));
      current.clear();
      continue;
    }
    current.push_back(attribute);
  }
  if (!current.empty()) groups.emplace_back(std::move(current));
  return groups;
}

}  // namespace printing::ipp
