/*
 * Lists the languages the installed engine can read and converts between their codes and readable
 * names. installed_languages runs the engine's listing under a size and time limit and passes its
 * output to parse_language_list, which keeps each distinct single-language code in first-seen
 * order. language_name looks a base code up first in a fixed table of engine meanings, then in ISO
 * 639 tables read once from the system's iso-codes JSON files, and appends the names of its "_"
 * suffixes. combination_name and combination_code map between "+"-joined codes and " + "-joined
 * names.
 */
#include "ocr/languages.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine_program.h"
#include "ocr/language.h"
#include "process/run.h"

namespace ocr {
namespace {

// The same 64 KiB cap applies to standard output and standard error of the listing.
constexpr std::size_t kListingLimit = 64 * 1024;
constexpr auto kListingTime = std::chrono::seconds(20);
// When these files are absent, no ISO names are known and codes are shown as they are.
constexpr const char* kIsoFolder = "/usr/share/iso-codes/json/";

// Codes whose meaning to the engine is not the ISO one ("frk" is Frankish
// there, German in Fraktur type here) or that ISO does not list.
const std::map<std::string, std::string, std::less<>>& engine_names() {
  // Looked up before the ISO tables, so these names win over the ISO ones.
  static const std::map<std::string, std::string, std::less<>> names{
      {"frk", "German (Fraktur)"}, {"equ", "Math equations"}, {"eng", "English"},
      {"deu", "German"},           {"fra", "French"},         {"spa", "Spanish"},
  };
  return names;
}

// The engine's suffixes after "_": a script or a period of the language.
const std::map<std::string, std::string, std::less<>>& variant_names() {
  static const std::map<std::string, std::string, std::less<>> names{
      {"sim", "Simplified"}, {"tra", "Traditional"}, {"cyrl", "Cyrillic"}, {"latn", "Latin"},
      {"latf", "Fraktur"},   {"old", "old"},         {"vert", "vertical"},
  };
  return names;
}

// "Modern Greek (1453-)" is called Modern Greek; "Dutch; Flemish" Dutch.
std::string plain(std::string name) {
  if (auto semicolon = name.find(';'); semicolon != std::string::npos) name.resize(semicolon);
  // The semicolon is cut first, so "A (x); B" becomes "A (x)" and then "A".
  if (auto bracket = name.find(" ("); bracket != std::string::npos) name.resize(bracket);
  return name;
}

void read_table(const std::string& file, const char* key,
                std::map<std::string, std::string, std::less<>>& names) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  try {
    const auto table = nlohmann::json::parse(in);
    // A missing key or field throws json::exception, caught below; entries added before the bad
    // one stay.
    for (const auto& entry : table.at(key)) {
      const std::string name = plain(entry.at("name").get<std::string>());
      for (const char* code : {"alpha_3", "bibliographic"}) {
        // try_emplace keeps the first name a code got, so a code named by 639-3 is not renamed by
        // 639-2, which is read second.
        if (entry.contains(code)) names.try_emplace(entry.at(code).get<std::string>(), name);
      }
    }
  } catch (const nlohmann::json::exception&) {
    // A damaged table names nothing; the codes stand for themselves.
  }
}

// ISO 639-3 first: its names are the plain ones ("Modern Greek", not
// "Greek, Modern"); 639-2 adds the bibliographic codes the engine uses
// for some languages ("chi").
const std::map<std::string, std::string, std::less<>>& iso_names() {
  static std::map<std::string, std::string, std::less<>> names;
  static std::once_flag read;
  // call_once makes a concurrent first caller wait until both tables are read; after that the map
  // is only read.
  std::call_once(read, [] {
    read_table(std::string(kIsoFolder) + "iso_639-3.json", "639-3", names);
    read_table(std::string(kIsoFolder) + "iso_639-2.json", "639-2", names);
  });
  return names;
}

std::string base_name(std::string_view code) {
  if (auto found = engine_names().find(code); found != engine_names().end()) return found->second;
  if (auto found = iso_names().find(code); found != iso_names().end()) return found->second;
  // An unknown code names itself: "xyz" gives "xyz".
  return std::string(code);
}

// Calls `each` for every piece, empty ones included: "a\n\nb" gives "a", "", "b", a trailing
// separator gives a trailing empty piece, and empty text gives one empty piece.
template <typename Each>
void split(std::string_view text, std::string_view separator, Each each) {
  while (true) {
    const auto at = text.find(separator);
    each(text.substr(0, at));
    if (at == std::string_view::npos) return;
    text.remove_prefix(at + separator.size());
  }
}

}  // namespace

std::vector<std::string> parse_language_list(std::string_view listing) {
  std::vector<std::string> codes;
  split(listing, "\n", [&](std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // Invalid codes drop any heading line of the listing too, since a line with spaces or a colon
    // fails the code rule.
    if (line.empty() || line == "osd" || !is_valid_language_code(line)) return;
    // A code is one language: a "+" would read as several.
    if (line.find('+') != std::string_view::npos) return;
    // A linear search keeps the listing's order while dropping repeats; the listing is at most 64
    // KiB.
    if (std::find(codes.begin(), codes.end(), line) == codes.end()) codes.emplace_back(line);
  });
  return codes;
}

std::expected<std::vector<std::string>, RecognitionError> installed_languages() {
  process::PreparedCommand command{kEngineProgram, {"--list-langs"}, {}};
  auto run = process::run_prepared_with_limits(command, process::StandardInput::kNone,
                                               kListingLimit, kListingLimit, kListingTime);
  if (!run) {
    // Only a missing program is told apart; any limit, timeout or other start failure gives the
    // same generic message.
    if (const auto* start = std::get_if<process::StartOrRunFailed>(&run.error());
        start && start->is_not_found()) {
      return std::unexpected(EngineNotInstalled{});
    }
    return std::unexpected(EngineFailed{"the language list could not be read"});
  }
  if (!run->status.success())
    return std::unexpected(EngineFailed{"the language list could not be read"});
  // Older engines print the list on standard error.
  const auto& bytes = run->stdout_bytes.empty() ? run->stderr_bytes : run->stdout_bytes;
  return parse_language_list(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string language_name(std::string_view code) {
  // A prefix test: "script/Latin" gives "Latin script".
  if (code.rfind("script/", 0) == 0) return std::string(code.substr(7)) + " script";
  const auto underscore = code.find('_');
  // With no underscore, substr(0, npos) takes the whole code.
  std::string name = base_name(code.substr(0, underscore));
  if (underscore == std::string_view::npos) return name;
  std::string variants;
  // Each suffix is named from the table or kept raw: "deu_latf" gives "German (Fraktur)",
  // "eng_xyz" gives "English (xyz)".
  split(code.substr(underscore + 1), "_", [&](std::string_view variant) {
    if (!variants.empty()) variants += ", ";
    auto found = variant_names().find(variant);
    variants += found != variant_names().end() ? found->second : std::string(variant);
  });
  return name + " (" + variants + ")";
}

std::string combination_name(std::string_view codes) {
  std::string name;
  split(codes, "+", [&](std::string_view code) {
    // Empty pieces from "eng++deu" or a trailing "+" are skipped.
    if (code.empty()) return;
    if (!name.empty()) name += " + ";
    name += language_name(code);
  });
  return name;
}

// Each " + " part is matched against language_name of every installed code, first match in
// installed order winning; with eng and deu installed, "English + German" gives "eng+deu", and a
// part matching nothing becomes "eng".
std::string combination_code(std::string_view name, const std::vector<std::string>& installed) {
  std::string codes;
  split(name, " + ", [&](std::string_view part) {
    auto found = std::find_if(installed.begin(), installed.end(),
                              [&](const std::string& code) { return language_name(code) == part; });
    const std::string code = found != installed.end() ? *found : std::string("eng");
    if (!codes.empty()) codes += "+";
    codes += code;
  });
  return codes.empty() ? std::string("eng") : codes;
}

}  // namespace ocr
