#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "ocr/recognition_error.h"

// The languages the installed engine reads, and what people call them.
namespace ocr {

// Returns the codes in the engine's answer to --list-langs, in its order:
// one a line after its heading, without "osd" (page orientation, not a
// language), blank lines, repeats and codes the engine could not be given.
std::vector<std::string> parse_language_list(std::string_view listing);

// Asks the installed engine which languages it reads.
std::expected<std::vector<std::string>, RecognitionError> installed_languages();

// Returns the English name of one engine code: "eng" English, "deu"
// German, "chi_sim" Chinese (Simplified), "frk" German (Fraktur). Names
// come from the system's ISO 639 tables; a code they lack is its own name.
std::string language_name(std::string_view code);

// Returns the name of a combination of codes joined with "+" ("eng+deu"):
// "English + German".
std::string combination_name(std::string_view codes);

// Returns the engine codes behind a name made by combination_name, joined
// with "+", looked up among the `installed` codes: "English + German" gives
// "eng+deu". A part none of them is called counts as English.
std::string combination_code(std::string_view name, const std::vector<std::string>& installed);

}  // namespace ocr
