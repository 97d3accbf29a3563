#include "printing/queue_name.h"

#include <strings.h>

#include <algorithm>
#include <string_view>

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

// Length of the UTF-8 sequence that starts with `lead`, or 0 when `lead`
// cannot start one.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

bool is_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = sequence_length(static_cast<unsigned char>(text[i]));
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

bool is_valid_queue_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxQueueName) return false;
  for (char c : name) {
    if (is_refused(static_cast<unsigned char>(c))) return false;
  }
  return is_utf8(name);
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
