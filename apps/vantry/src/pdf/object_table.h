#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// The numbered objects of one document while it is being built. An object's
// number is its 1-based position; a body may be replaced after later
// objects were added (the page tree is written once its kids are known).
class ObjectTable {
 public:
  // Appends a body and returns its number.
  std::uint32_t add_object(std::string body);

  // Appends a stream object whose dictionary holds /Length, then `extra`
  // as given (each entry with a leading space), and returns its number.
  std::uint32_t add_stream(std::string_view extra, std::span<const std::uint8_t> data);

  // Replaces the body of an existing object.
  void replace(std::uint32_t number, std::string body);

  std::uint32_t size() const { return static_cast<std::uint32_t>(bodies_.size()); }
  const std::string& body(std::uint32_t number) const { return bodies_.at(number - 1); }

 private:
  std::vector<std::string> bodies_;
};

// Writes the file: header, every object in number order, a cross-reference
// table of 20-byte entries, and the trailer naming `root`.
std::vector<std::uint8_t> serialize(const ObjectTable& table, std::uint32_t root);

}  // namespace pdf
