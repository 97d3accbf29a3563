#include "cups_changes.h"

#include <algorithm>

namespace printing::cups {
namespace {

// How long the scheduler keeps a subscription nobody renews. A window that
// ends without cancelling its own leaves it behind only this long; a
// living one makes a new subscription when the old one lapses.
constexpr int kLeaseSeconds = 600;

// Events that change what the pages show; "job-progress" moves the bars.
const std::vector<const char*> kEvents = {
    "printer-state-changed", "printer-config-changed", "printer-added",
    "printer-deleted",       "printer-stopped",        "job-created",
    "job-completed",         "job-state-changed",      "job-config-changed",
    "job-progress",
};

Result<int> subscribe(ipp::Connection& http) {
  auto request =
      ipp::new_request(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS, "printer-uri", "ipp://localhost/");
  ipp_t* message = request.get();
  ippAddString(message, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr,
               "ippget");
  ippAddStrings(message, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events",
                static_cast<int>(kEvents.size()), nullptr, kEvents.data());
  ippAddInteger(message, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration",
                kLeaseSeconds);
  auto response = ipp::perform(http, std::move(request));
  if (!response) return std::unexpected(response.error());
  ipp_attribute_t* id =
      ippFindAttribute(response->get(), "notify-subscription-id", IPP_TAG_INTEGER);
  if (!id) return std::unexpected(ServiceError{"the scheduler gave no subscription"});
  return ippGetInteger(id, 0);
}

void cancel(ipp::Connection& http, int subscription) {
  auto request = ipp::new_request(IPP_OP_CANCEL_SUBSCRIPTION, "printer-uri", "ipp://localhost/");
  ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id",
                subscription);
  (void)ipp::perform(http, std::move(request));
}

}  // namespace

ChangeWatch::~ChangeWatch() {
  if (subscription_ == 0) return;
  // Leaves the scheduler's table as it was; a failure costs only the lease.
  if (auto http = ipp::connect(endpoint_, ipp::kListLimit)) cancel(*http, subscription_);
}

Result<bool> ChangeWatch::poll(const ipp::Endpoint& endpoint) {
  std::lock_guard lock(mutex_);
  auto http = ipp::connect(endpoint, ipp::kListLimit);
  if (!http) return std::unexpected(http.error());
  if (subscription_ == 0) {
    auto made = subscribe(*http);
    if (!made) return std::unexpected(made.error());
    endpoint_ = endpoint;
    subscription_ = *made;
    next_sequence_ = 1;
    return true;
  }
  auto request = ipp::new_request(IPP_OP_GET_NOTIFICATIONS, "printer-uri", "ipp://localhost/");
  ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids",
                subscription_);
  ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers",
                next_sequence_);
  auto response = ipp::perform(*http, std::move(request));
  if (!response) {
    // A lapsed lease (or a restarted scheduler) forgot the subscription:
    // make a new one next time and read everything once.
    subscription_ = 0;
    return true;
  }
  bool changed = false;
  for (const auto& event : ipp::groups_of(response->get(), IPP_TAG_EVENT_NOTIFICATION)) {
    if (auto sequence = event.integer("notify-sequence-number")) {
      next_sequence_ = std::max(next_sequence_, *sequence + 1);
      changed = true;
    }
  }
  return changed;
}

}  // namespace printing::cups
