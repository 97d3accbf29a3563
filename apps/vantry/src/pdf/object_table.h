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
  // The same, taking over the data instead of copying it: image streams are
  // megabytes each.
  std::uint32_t add_stream(std::string_view extra, std::vector<std::uint8_t>&& data);

  // Replaces the body of an existing object.
  void replace(std::uint32_t number, std::string body);

  std::uint32_t size() const { return static_cast<std::uint32_t>(objects_.size()); }
  // Returns the body of an object as it is written, between "N 0 obj\n" and
  // "\nendobj\n".
  std::string body(std::uint32_t number) const;
  std::size_t body_size(std::uint32_t number) const;
  void append_body(std::uint32_t number, std::vector<std::uint8_t>& out) const;

 private:
  // A stream keeps its dictionary and its data apart so that the data is
  // copied once, into the file.
  struct Object {
    std::string text;               // the whole body, or a stream's dictionary up to "stream\n"
    std::vector<std::uint8_t> data;  // a stream's data
    bool stream = false;
  };
  const Object& object(std::uint32_t number) const { return objects_.at(number - 1); }

  std::vector<Object> objects_;
};

// Writes the file: header, every object in number order, a cross-reference
// table of 20-byte entries, and the trailer naming `root`.
std::vector<std::uint8_t> serialize(const ObjectTable& table, std::uint32_t root);

}  // namespace pdf
