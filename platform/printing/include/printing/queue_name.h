#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printing {

// The longest queue name the scheduler accepts, in bytes.
inline constexpr std::size_t kMaxQueueName = 127;

// Returns whether a name may be sent to the scheduler as a queue name: 1 to
// 127 bytes of valid UTF-8 with no space, control character, "/", "\\",
// "?", "#", "'" or '"'. Such a name cannot change the path of the request
// it is put into.
bool is_valid_queue_name(std::string_view name);

// Returns whether a name may address a queue that already exists: as
// is_valid_queue_name, except that the bytes beyond ASCII need not be UTF-8.
// Another program may have added a queue with a Latin-1 name; such bytes
// are percent-encoded in the request's address, so they cannot change its
// path either.
bool is_addressable_queue_name(std::string_view name);

// Derives a queue name from a name announced on the network: ASCII letters,
// digits, "_" and "-" and every printable character beyond ASCII are kept
// ("Café Colour/2" gives "Café_Colour_2"); every run of other characters
// (ASCII punctuation, white space of any kind, control characters, invalid
// UTF-8) becomes one "_"; leading and trailing "_" are dropped, and the result is cut to 127 bytes
// at a character boundary. A name with nothing left becomes "Printer".
std::string queue_name_from(std::string_view announced);

struct ExistingQueue {
  std::string name;
  std::string device_uri;
};

struct ChosenQueue {
  std::string name;
  bool is_new = false;
  friend bool operator==(const ChosenQueue&, const ChosenQueue&) = default;
};

// Picks the queue for a printer at `device_uri`: `base`, or the first free
// "base_N" (N up to 99). A queue that already drives the same printer is
// reused; one that drives another printer is never touched. Names compare
// without regard to ASCII case, as the scheduler compares them.
std::optional<ChosenQueue> choose_queue_name(std::string_view base, std::string_view device_uri,
                                             const std::vector<ExistingQueue>& existing);

}  // namespace printing
