#include <strings.h>

#include "cups_calls.h"
#include "printing/queue_name.h"

namespace printing::cups {
namespace {

Status simple_printer_request(ipp::Connection& http, const ipp::Endpoint& endpoint,
                              ipp_op_t operation, const std::string& queue) {
  auto request = ipp::new_request(operation, "printer-uri", ipp::printer_uri(endpoint, queue));
  auto response = ipp::perform(http, std::move(request), "/admin/");
  if (!response) return std::unexpected(response.error());
  return {};
}

Status refuse_name(const std::string& queue) {
  return std::unexpected(ServiceError{"not a queue name: \"" + queue + "\""});
}

// Asks the scheduler whether the queue exists.
Status check_exists(ipp::Connection& http, const ipp::Endpoint& endpoint,
                    const std::string& queue) {
  auto request = ipp::new_request(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
                                  ipp::printer_uri(endpoint, queue));
  ipp::request_attributes(request.get(), {"printer-name"});
  auto response = ipp::perform(http, std::move(request));
  if (!response) return std::unexpected(response.error());
  return {};
}

}  // namespace

// Pausing only stops the queue; resuming also makes it accept documents
// again, since a paused printer that still refuses new documents is not
// what the user asked to resume.
Status set_enabled(const ipp::Endpoint& endpoint, const std::string& queue, bool enabled) {
  if (!is_addressable_queue_name(queue)) return refuse_name(queue);
  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  if (!enabled) return simple_printer_request(*http, endpoint, IPP_OP_PAUSE_PRINTER, queue);
  auto resumed = simple_printer_request(*http, endpoint, IPP_OP_RESUME_PRINTER, queue);
  if (!resumed) return resumed;
  return simple_printer_request(*http, endpoint, IPP_OP_CUPS_ACCEPT_JOBS, queue);
}

// The preferred printer is the user's own default, the one `lpoptions -d`
// sets: libcups keeps it in the user's lpoptions file, so no administrator
// right is needed and other users keep their own choice.
Status set_default(const ipp::Endpoint& endpoint, const std::string& queue) {
  if (!is_addressable_queue_name(queue)) return refuse_name(queue);
  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  if (auto exists = check_exists(*http, endpoint, queue); !exists) return exists;
  cups_dest_t* dests = nullptr;
  http->restart_limit();
  int count = cupsGetDests2(http->get(), &dests);
  count = cupsAddDest(queue.c_str(), nullptr, count, &dests);
  for (int i = 0; i < count; ++i) {
    dests[i].is_default = !dests[i].instance && strcasecmp(queue.c_str(), dests[i].name) == 0;
  }
  http->restart_limit();
  int written = cupsSetDests2(http->get(), count, dests);
  cupsFreeDests(count, dests);
  if (written != 0) {
    return std::unexpected(ServiceError{"could not write the user's printer options"});
  }
  return {};
}

}  // namespace printing::cups
