#pragma once

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/service.h"

// A small layer over libcups' IPP calls: one connection per service call
// (so that calls on different threads never share one), requests that
// name the user and never wait longer than their limit, and values read
// out of responses.
namespace printing::ipp {

// How long one request may take, from sending it to the last byte of the
// answer. A scheduler that takes longer counts as not answering: one that
// was stopped keeps accepting connections and requests but never answers,
// and without a limit a call would wait forever. Lists take milliseconds
// (about 120 ms for 2,000 jobs on a loaded two-core machine), so a few
// seconds leave a wide margin; operations that make the scheduler write
// its files get more; a print upload gets its limit per piece sent, so a
// large document is never cut off while it still moves.
inline constexpr std::chrono::milliseconds kListLimit{3000};
inline constexpr std::chrono::milliseconds kOperationLimit{10000};
inline constexpr std::chrono::milliseconds kUploadLimit{30000};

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

// One connection to the scheduler with the time limit of its requests.
// libcups checks the limit whenever the connection has been quiet for a
// moment (kWakeInterval) and gives up once it has passed, also while
// reconnecting or sending. Its own IPP reader, though, gives an answer up
// after one quiet wake interval without asking, so answers are never read
// by it (see ipp_answer.cpp).
class Connection {
 public:
  // Wakes often enough that a request ends within this much of its limit.
  static constexpr std::chrono::milliseconds kWakeInterval{40};

  Connection(HttpPtr http, std::chrono::milliseconds limit);

  http_t* get() const { return http_.get(); }

  // Gives the next request the whole limit again; every IPP request and
  // every piece of an upload starts with this.
  void restart_limit();
  void set_limit(std::chrono::milliseconds limit);
  std::chrono::milliseconds limit() const { return clock_->limit; }
  // Whether the limit ran out since it was last restarted.
  bool timed_out() const;

 private:
  struct Clock {
    std::chrono::milliseconds limit;
    std::chrono::steady_clock::time_point deadline;
    bool expired = false;
  };
  static int on_quiet(http_t* http, void* clock);

  // The clock outlives the connection that calls back into it.
  std::unique_ptr<Clock> clock_;
  HttpPtr http_;
};

// Opens a connection to the scheduler whose requests each get `limit`;
// connecting gets the same limit. A request for a password is answered
// only with the login given to this thread (cups_login.h); without one the
// operation fails at once instead of blocking.
Result<Connection> connect(const Endpoint& endpoint,
                           std::chrono::milliseconds limit = kOperationLimit);

// The error of a call whose request ran out of time.
ServiceError timed_out_error(const char* what, std::chrono::milliseconds limit);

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

// Sends the request within the connection's limit and returns the
// scheduler's answer, whatever its IPP status; an error only when no
// answer came (in time). Every answer is read through ipp_answer.cpp.
Result<IppPtr> exchange(Connection& connection, ipp_t* request, const char* resource);

// The same for a request whose refusal is a failure: returns the answer,
// or the scheduler's refusal, or a timed-out error.
Result<IppPtr> perform(Connection& connection, IppPtr request, const char* resource = "/");

// The same for a list (printers, jobs); a scheduler that answers "not
// found" gives an empty response.
Result<IppPtr> perform_list(Connection& connection, IppPtr request);

// Sends a request that a document follows, in pieces of unknown total
// length (cupsWriteRequestData); HTTP_STATUS_CONTINUE when the document may
// follow.
http_status_t start_upload(Connection& connection, ipp_t* request, const char* resource);

// Ends the document and returns the scheduler's answer, whatever its IPP
// status; an error only when no answer came (in time).
Result<IppPtr> finish_upload(Connection& connection, ipp_op_t operation);

// The answer's status-message, or the status's own name.
std::string status_message(ipp_t* response, ipp_status_t status);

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
