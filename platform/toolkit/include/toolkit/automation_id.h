#pragma once

#include <optional>
#include <string>
#include <string_view>

// Identifiers as automation clients see them. Control ids and operation
// arguments come from device and queue names, which are not always valid
// UTF-8, while D-Bus and JSON carry only UTF-8. Each byte outside a
// well-formed sequence, and every "%" so the form stays reversible, is
// written as "%" and two upper-case hexadecimal digits; everything else is
// kept, so ordinary ids read as they are.
namespace toolkit {

// Returns the automation form of a raw identifier; always valid UTF-8.
std::string encode_automation_id(std::string_view raw);

// Returns the raw identifier of an automation form: each "%" followed by two
// hexadecimal digits (either case) gives that byte. Returns nothing when a
// "%" is not followed by two hexadecimal digits.
std::optional<std::string> decode_automation_id(std::string_view encoded);

}  // namespace toolkit
