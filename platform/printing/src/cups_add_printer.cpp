#include <thread>

#include "cups_calls.h"
#include "printing/queue_name.h"

namespace printing::cups {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
// What the scheduler calls a queue it could not build a description for.
constexpr std::string_view kRawModel = "Local Raw Printer";

ServiceError failed(std::string text) { return ServiceError{std::move(text)}; }

// Only resolved IPP addresses: a dnssd:// address has crashed the
// scheduler on later changes, and other schemes are not driverless.
bool is_driverless_uri(const std::string& uri) {
  char scheme[32], user[256], host[256], resource[1024];
  int port = 0;
  auto status = httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user,
                                sizeof user, host, sizeof host, &port, resource, sizeof resource);
  if (status < HTTP_URI_STATUS_OK || !*host || port <= 0) return false;
  return std::string_view(scheme) == "ipp" || std::string_view(scheme) == "ipps";
}

Result<std::vector<ExistingQueue>> existing_queues(ipp::Connection& http) {
  auto request = ipp::new_request(IPP_OP_CUPS_GET_PRINTERS);
  ipp::request_attributes(request.get(), {"printer-name", "device-uri"});
  auto response = ipp::perform_list(http, std::move(request));
  if (!response) return std::unexpected(response.error());
  std::vector<ExistingQueue> queues;
  for (const auto& group : ipp::groups_of(response->get(), IPP_TAG_PRINTER)) {
    queues.push_back(
        {group.text("printer-name").value_or(""), group.text("device-uri").value_or("")});
  }
  return queues;
}

Status add_queue(ipp::Connection& http, const ipp::Endpoint& endpoint, const std::string& queue,
                 const std::string& uri, const std::string& info) {
  auto request = ipp::new_request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, "printer-uri",
                                  ipp::printer_uri(endpoint, queue));
  ipp_t* r = request.get();
  // Operation attributes must all come before the printer group.
  ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "ppd-name", nullptr, "everywhere");
  ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, uri.c_str());
  ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, info.c_str());
  ippAddBoolean(r, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
  ippAddInteger(r, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
  auto response = ipp::perform(http, std::move(request), "/admin/");
  if (!response) return std::unexpected(response.error());
  return {};
}

std::optional<std::string> make_and_model(ipp::Connection& http, const ipp::Endpoint& endpoint,
                                          const std::string& queue) {
  auto request = ipp::new_request(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
                                  ipp::printer_uri(endpoint, queue));
  ipp::request_attributes(request.get(), {"printer-make-and-model"});
  auto response = ipp::perform(http, std::move(request));
  if (!response) return std::nullopt;
  auto groups = ipp::groups_of(response->get(), IPP_TAG_PRINTER);
  return groups.empty() ? std::nullopt : groups.front().text("printer-make-and-model");
}

// The scheduler builds the queue's description from the printer's own
// answer in the background; until then, or when that fails, it is a raw
// queue that cannot print documents.
bool wait_until_described(ipp::Connection& http, const ipp::Endpoint& endpoint,
                          const std::string& queue, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    auto model = make_and_model(http, endpoint, queue);
    if (model && !model->empty() && *model != kRawModel) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

void delete_queue(ipp::Connection& http, const ipp::Endpoint& endpoint, const std::string& queue) {
  auto request = ipp::new_request(IPP_OP_CUPS_DELETE_PRINTER, "printer-uri",
                                  ipp::printer_uri(endpoint, queue));
  (void)ipp::perform(http, std::move(request), "/admin/");
}

}  // namespace

Result<std::vector<ExistingQueue>> list_existing_queues(const ipp::Endpoint& endpoint) {
  auto http = ipp::connect(endpoint, ipp::kListLimit);
  if (!http) return std::unexpected(http.error());
  return existing_queues(*http);
}

Status add_driverless(const ipp::Endpoint& endpoint, const std::string& uri,
                      const std::string& name, std::chrono::milliseconds setup_wait) {
  if (!is_driverless_uri(uri)) return std::unexpected(failed("not an ipp:// or ipps:// address"));
  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  auto queues = existing_queues(*http);
  if (!queues) return std::unexpected(queues.error());
  auto chosen = choose_queue_name(queue_name_from(name), uri, *queues);
  if (!chosen) return std::unexpected(failed("no free queue name for " + name));
  const auto& [queue, is_new] = *chosen;
  if (auto added = add_queue(*http, endpoint, queue, uri, name); !added) {
    // The scheduler sometimes drops the connection while it rebuilds an
    // existing queue's description; one more try on a new connection then
    // succeeds. A request that ran out of time is not tried again.
    if (added.error().timed_out) return added;
    http = ipp::connect(endpoint);
    if (!http) return std::unexpected(http.error());
    if (auto again = add_queue(*http, endpoint, queue, uri, name); !again) return again;
  }
  if (!wait_until_described(*http, endpoint, queue, setup_wait)) {
    if (is_new) delete_queue(*http, endpoint, queue);
    return std::unexpected(failed("the printer at " + uri + " did not describe itself"));
  }
  return {};
}

}  // namespace printing::cups
