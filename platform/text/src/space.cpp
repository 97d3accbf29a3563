#include "text/space.h"

#include <cstddef>

#include "text/utf8.h"

namespace text {

bool is_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
         c == 0x205f || c == 0x3000;
}

bool is_blank(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = utf8::decode_next(text, pos);
    if (!c || !is_space(*c)) return false;
  }
  return true;
}

}  // namespace text
