#pragma once

#include <cups/cups.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/service.h"

// A small layer over libcups' IPP calls: one connection per service call
// (so that calls on different threads never share one), requests that
// name the user, and values read out of responses.
namespace printing::ipp {

// Where the scheduler listens. An empty host means the one libcups is
// configured for (CUPS_SERVER, client.conf); a host starting with "/" is a
// Unix socket.
struct Endpoint {
  std::string host;
  int port = 0;
};

Endpoint resolve(const Endpoint& configured);

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
struct IppDelete {
  void operator()(ipp_t* message) const { ippDelete(message); }
};
using HttpPtr = std::unique_ptr<http_t, HttpClose>;
using IppPtr = std::unique_ptr<ipp_t, IppDelete>;

// Opens a connection to the scheduler. Password prompts are refused on
// this thread: an operation that needs one fails instead of blocking.
Result<HttpPtr> connect(const Endpoint& endpoint);

// The scheduler's URI for a queue or a job; the queue name must already be
// valid (see is_valid_queue_name).
std::string printer_uri(const Endpoint& endpoint, std::string_view queue);
std::string job_uri(const Endpoint& endpoint, int number);

// A request with the standard operation attributes, the target URI (as
// printer-uri or job-uri) and requesting-user-name.
IppPtr new_request(ipp_op_t operation, const char* target_name, const std::string& target_uri);

// The same for an operation without a target.
IppPtr new_request(ipp_op_t operation);

void request_attributes(ipp_t* request, const std::vector<const char*>& names);

// Sends the request and returns the response, or the scheduler's refusal.
Result<IppPtr> perform(http_t* http, IppPtr request, const char* resource = "/");

// One printer or job group of a response.
class AttributeGroup {
 public:
  explicit AttributeGroup(std::vector<ipp_attribute_t*> attributes)
      : attributes_(std::move(attributes)) {}

  ipp_attribute_t* find(std::string_view name) const;
  std::optional<int> integer(std::string_view name) const;
  std::optional<std::string> text(std::string_view name) const;
  std::vector<std::string> texts(std::string_view name) const;
  std::vector<int> integers(std::string_view name) const;
  std::optional<bool> boolean(std::string_view name) const;

 private:
  std::vector<ipp_attribute_t*> attributes_;
};

// Splits a response into its groups of the given tag (printer or job).
std::vector<AttributeGroup> groups_of(ipp_t* response, ipp_tag_t tag);

}  // namespace printing::ipp
