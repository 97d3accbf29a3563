#include "printing/queue_name.h"

#include <strings.h>

#include <algorithm>
#include <string_view>

#include "text/utf8.h"

namespace printing {
namespace {

bool is_kept(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

bool is_refused(unsigned char c) {
  return c <= ' ' || c == 0x7f || c == '/' || c == '\\' || c == '?' || c == '#' || c == '\'' ||
         c == '"';
}

}  // namespace

bool is_valid_queue_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxQueueName) return false;
  for (char c : name) {
    if (is_refused(static_cast<unsigned char>(c))) return false;
  }
  return text::utf8::is_valid(name);
}

std::string queue_name_from(std::string_view announced) {
  std::string name;
  bool pending_gap = false;
  for (char c : announced) {
    if (!is_kept(static_cast<unsigned char>(c))) {
      pending_gap = true;
      continue;
    }
    if (pending_gap && !name.empty() && name.back() != '_') name.push_back('_');
    pending_gap = false;
    name.push_back(c);
  }
  while (!name.empty() && name.front() == '_') name.erase(name.begin());
  if (name.size() > kMaxQueueName) name.resize(kMaxQueueName);
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? std::string("Printer") : name;
}

std::optional<ChosenQueue> choose_queue_name(std::string_view base, std::string_view device_uri,
                                             const std::vector<ExistingQueue>& existing) {
  constexpr int kMaxSuffix = 99;
  for (int n = 1; n <= kMaxSuffix; ++n) {
    std::string suffix = n == 1 ? "" : "_" + std::to_string(n);
    std::string name = std::string(base.substr(0, kMaxQueueName - suffix.size())) + suffix;
    auto same = std::find_if(existing.begin(), existing.end(), [&](const ExistingQueue& queue) {
      return strcasecmp(queue.name.c_str(), name.c_str()) == 0;
    });
    if (same == existing.end()) return ChosenQueue{name, true};
    if (same->device_uri == device_uri) return ChosenQueue{same->name, false};
  }
  return std::nullopt;
}

}  // namespace printing
