// libFuzzer target for queue names and driverless addresses, both made
// from what printers announce on the network: a derived or chosen queue
// name is always one the scheduler may be sent, and a discovered printer is
// reached by its own address whenever that address is a plain one.
#include <fuzzer/FuzzedDataProvider.h>
#include <strings.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "printing/driverless_uri.h"
#include "printing/queue_name.h"

namespace {

std::vector<printing::ExistingQueue> take_queues(FuzzedDataProvider& in) {
  std::vector<printing::ExistingQueue> queues(in.ConsumeIntegralInRange(0, 4));
  for (auto& queue : queues) {
    // The scheduler hands names and addresses over as C strings.
    queue.name = in.ConsumeRandomLengthString(160).c_str();
    queue.device_uri = in.ConsumeRandomLengthString(300).c_str();
  }
  return queues;
}

std::vector<printing::ResolvedService> take_services(FuzzedDataProvider& in) {
  std::vector<printing::ResolvedService> services(in.ConsumeIntegralInRange(0, 4));
  for (auto& service : services) {
    service.name = in.ConsumeRandomLengthString(80);
    service.secure = in.ConsumeBool();
    service.address = in.ConsumeRandomLengthString(80);
    service.port = in.ConsumeIntegralInRange(-2, 70000);
    service.resource = in.ConsumeRandomLengthString(300);
    if (in.ConsumeBool()) service.note = in.ConsumeRandomLengthString(80);
  }
  return services;
}

bool is_plain(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
  });
}

// A name chosen for a new queue clashes with no existing one.
bool is_free(const std::string& name, const std::vector<printing::ExistingQueue>& queues) {
  return std::none_of(queues.begin(), queues.end(), [&](const printing::ExistingQueue& queue) {
    return strcasecmp(queue.name.c_str(), name.c_str()) == 0 && queue.name.size() == name.size();
  });
}

bool is_existing(const std::string& name, const std::vector<printing::ExistingQueue>& queues) {
  return std::any_of(queues.begin(), queues.end(),
                     [&](const printing::ExistingQueue& queue) { return queue.name == name; });
}

void check_queue_name(FuzzedDataProvider& in) {
  const std::string announced = in.ConsumeRandomLengthString(400);
  const std::string name = printing::queue_name_from(announced);
  if (!printing::is_valid_queue_name(name) || printing::queue_name_from(name) != name)
    __builtin_trap();
  const std::string device_uri = in.ConsumeRandomLengthString(300);
  const auto queues = take_queues(in);
  const auto chosen = printing::choose_queue_name(name, device_uri, queues);
  // A new name is valid and free; an existing queue is taken as the
  // scheduler named it, whatever another program called it.
  if (chosen && chosen->is_new &&
      (!printing::is_valid_queue_name(chosen->name) || !is_free(chosen->name, queues)))
    __builtin_trap();
  if (chosen && !chosen->is_new && !is_existing(chosen->name, queues)) __builtin_trap();
}

void check_addresses(FuzzedDataProvider& in) {
  const auto services = take_services(in);
  auto printers = printing::discovered_printers(services);
  for (const auto& service : services) {
    const auto uri = printing::driverless_uri(service);
    const bool plain = !service.name.empty() && !service.address.empty() &&
                       is_plain(service.address) && is_plain(service.resource) &&
                       service.port > 0 && service.port < 65536;
    if (!plain) continue;
    if (!printing::reaches(uri, {uri, service.name, std::nullopt, std::nullopt})) __builtin_trap();
  }
  const std::string device_uri = in.ConsumeRandomLengthString(300);
  for (const auto& printer : printers) (void)printing::reaches(device_uri, printer);
  printing::mark_added(printers, take_queues(in));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  check_queue_name(in);
  check_addresses(in);
  return 0;
}
