#include "printing/queue_name.h"

#include <strings.h>

#include <algorithm>
#include <string_view>

#include "text/utf8.h"

namespace printing {
namespace {

bool is_refused(unsigned char c) {
  return c <= ' ' || c == 0x7f || c == '/' || c == '\\' || c == '?' || c == '#' || c == '\'' ||
         c == '"';
}

// Characters that read as white space or nothing at all: kept in a queue
// name they would make two names that look the same.
bool is_blank(char32_t c) {
  return c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200b) || c == 0x2028 || c == 0x2029 ||
         c == 0x202f || c == 0x205f || c == 0x3000 || c == 0xfeff;
}

// ASCII punctuation other than "_" and "-" is dropped although the
// scheduler would take most of it: a name from the network should not
// carry shell or path syntax into the filters and backends that see it.
bool is_kept(char32_t c) {
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  }
  return c > 0x9f && !is_blank(c);  // 0x80 to 0x9f are control characters
}

// The longest prefix of at most `limit` bytes that ends between characters.
std::string_view cut_bytes(std::string_view name, std::size_t limit) {
  if (name.size() <= limit) return name;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) --end;
  return name.substr(0, end);
}

}  // namespace

bool is_addressable_queue_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxQueueName) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return is_refused(static_cast<unsigned char>(c)); });
}

bool is_valid_queue_name(std::string_view name) {
  return is_addressable_queue_name(name) && text::utf8::is_valid(name);
}

std::string queue_name_from(std::string_view announced) {
  std::string name;
  bool pending_gap = false;
  for (std::size_t pos = 0; pos < announced.size();) {
    const std::size_t start = pos;
    const auto c = text::utf8::decode_next(announced, pos);
    if (!c || !is_kept(*c)) {
      pending_gap = true;
      continue;
    }
    if (pending_gap && !name.empty() && name.back() != '_') name.push_back('_');
    pending_gap = false;
    name.append(announced.substr(start, pos - start));
  }
  while (!name.empty() && name.front() == '_') name.erase(name.begin());
  name.resize(cut_bytes(name, kMaxQueueName).size());
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? std::string("Printer") : name;
}

std::optional<ChosenQueue> choose_queue_name(std::string_view base, std::string_view device_uri,
                                             const std::vector<ExistingQueue>& existing) {
  constexpr int kMaxSuffix = 99;
  for (int n = 1; n <= kMaxSuffix; ++n) {
    std::string suffix = n == 1 ? "" : "_" + std::to_string(n);
    std::string name = std::string(cut_bytes(base, kMaxQueueName - suffix.size())) + suffix;
    auto same = std::find_if(existing.begin(), existing.end(), [&](const ExistingQueue& queue) {
      return strcasecmp(queue.name.c_str(), name.c_str()) == 0;
    });
    if (same == existing.end()) return ChosenQueue{name, true};
    if (same->device_uri == device_uri) return ChosenQueue{same->name, false};
  }
  return std::nullopt;
}

}  // namespace printing
