/*
 * Builds the document's metadata strings: the information dictionary, the matching XMP packet and
 * the trailer ID. Both metadata forms take the same creation instant through moment_of and
 * formatted, differing only in how the date is laid out, and take the title through text_string or
 * xml_escaped respectively. document_id hashes only the bytes it is given, so its result follows
 * from the file written before it.
 */
#include "pdf/document_info.h"

#include <ctime>

#include "text/utf8.h"

namespace pdf {

namespace {

struct Moment {
  std::tm utc{};
};

// gmtime_r fills the caller's struct rather than shared static storage, so several threads can
// format dates at once.
Moment moment_of(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  Moment moment;
  gmtime_r(&t, &moment.utc);
  return moment;
}

// strftime returns 0 when the result would not fit, which gives an empty string; both formats used
// here stay near 20 characters for a four-digit year.
std::string formatted(const Moment& moment, const char* format) {
  char out[64];
  const std::size_t n = std::strftime(out, sizeof out, format, &moment.utc);
  return std::string(out, n);
}

void append_hex_byte(std::string& out, unsigned value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

// A text string as UTF-16BE with its byte order mark, in hex: it holds
// any title, and no character of it can end the string early.
std::string text_string(const std::string& utf8) {
  std::string out = "<FEFF";
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Invalid UTF-8 becomes U+FFFD. Above the basic plane a character splits into a surrogate
    // pair: U+1F600 gives c = 0xF600, high 0xD83D and low 0xDE00.
    std::uint32_t c = text::utf8::decode_next(utf8, pos).value_or(0xFFFD);
    if (c >= 0x10000) {
      c -= 0x10000;
      const std::uint32_t high = 0xD800 + (c >> 10), low = 0xDC00 + (c & 0x3FF);
      for (const std::uint32_t unit : {high, low}) {
        append_hex_byte(out, unit >> 8);
        append_hex_byte(out, unit & 0xFF);
      }
      continue;
    }
    append_hex_byte(out, c >> 8);
    append_hex_byte(out, c & 0xFF);
  }
  return out + ">";
}

std::string xml_escaped(const std::string& utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const auto c = text::utf8::decode_next(utf8, pos);
    // Each valid character is copied as its own bytes. Invalid sequences, controls other than tab,
    // newline and carriage return, and U+FFFE and U+FFFF all become U+FFFD. Quotes pass through
    // unchanged, which the title's element content allows.
    if (!c || (*c < 0x20 && *c != '\t' && *c != '\n' && *c != '\r') || *c == 0xFFFE ||
        *c == 0xFFFF) {
      out += "\xEF\xBF\xBD";  // not allowed in XML
    } else if (*c == '<') {
      out += "&lt;";
    } else if (*c == '>') {
      out += "&gt;";
    } else if (*c == '&') {
      out += "&amp;";
    } else {
      out.append(utf8, start, pos - start);
    }
  }
  return out;
}

std::uint64_t fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
  // FNV-1a: each byte is XORed in, then the hash is multiplied by the 64-bit prime, wrapping
  // modulo 2^64.
  for (const std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001B3ull;
  return hash;
}

}  // namespace

std::string info_dictionary(const DocumentInfo& info) {
  const std::string date = formatted(moment_of(info.created), "D:%Y%m%d%H%M%SZ");
  return "<< /Title " + text_string(info.title) + " /Producer (" + kProducer + ") /Creator (" +
         kProducer + ") /CreationDate (" + date + ") /ModDate (" + date + ") >>";
}

std::string xmp_packet(const DocumentInfo& info) {
  const std::string date = formatted(moment_of(info.created), "%Y-%m-%dT%H:%M:%SZ");
  return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
         "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
         " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
         "<dc:format>application/pdf</dc:format>\n"
         "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
         xml_escaped(info.title) +
         "</rdf:li></rdf:Alt></dc:title>\n"
         "<xmp:CreateDate>" +
         date + "</xmp:CreateDate>\n<xmp:ModifyDate>" + date +
         "</xmp:ModifyDate>\n<xmp:CreatorTool>" + kProducer + "</xmp:CreatorTool>\n<pdf:Producer>" +
         kProducer +
         "</pdf:Producer>\n"
         "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

std::string document_id(std::span<const std::uint8_t> bytes) {
  std::string id = "<";
  // The second seed is the first with its 32-bit halves swapped, giving two separate 64-bit
  // hashes. Each is written high byte first, so the ID has 32 hex digits, and the same string
  // serves as both IDs.
  for (const std::uint64_t seed : {0xCBF29CE484222325ull, 0x84222325CBF29CE4ull}) {
    const std::uint64_t hash = fnv1a(bytes, seed);
    for (int shift = 56; shift >= 0; shift -= 8) append_hex_byte(id, (hash >> shift) & 0xFF);
  }
  id += ">";
  return "[" + id + " " + id + "]";
}

}  // namespace pdf
