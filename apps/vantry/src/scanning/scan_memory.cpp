/*
 * Keeps the scan page's choices in a JSON file between runs. read_scan_memory caps the file size,
 * parses it and picks a reader by the record's shape: one with "last" holds values by name (shared
 * and per scanner, languages, file size), one without holds the fixed option indices of the
 * earlier record, mapped through the old tables. A missing key, a wrong type or a value outside
 * its table throws a json exception, which the single catch turns into kDamaged. write_scan_memory
 * writes only the current shape, naming kinds through the same tables, and replaces the file
 * whole.
 */
#include "scanning/scan_memory.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "files/replacing_file.h"
#include "ocr/language.h"

namespace vantry::scanning {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using printing::ColourMode;
using printing::ScanSource;

// A settings file is a few kilobytes; anything much larger is not ours.
constexpr std::uintmax_t kMaxFile = 256 * 1024;

// Table positions match the enum values: values_record indexes them by the enum, and kind_index
// casts a position back into the enum.
constexpr std::array<const char*, 3> kModeKinds{"colour", "greyscale", "text"};
constexpr std::array<const char*, 3> kSourceKinds{"flatbed", "feeder", "two-sided"};
// What the option indices of the earlier record stood for.
constexpr std::array<std::uint16_t, 3> kOldResolutions{150, 300, 600};
constexpr std::array<const char*, 4> kOldLanguages{"eng", "deu", "fra", "spa"};
// The "File size" choices by pdf::Quality.
constexpr std::array<const char*, 3> kFileSizes{"small", "standard", "lossless"};

// A range failure is raised as a json exception so read_scan_memory's one catch treats it like any
// other damage.
json::other_error out_of_range() { return json::other_error::create(501, "out of range", nullptr); }

std::size_t index_within(const json& record, const char* key, std::size_t count) {
  const auto value = record.at(key).get<std::size_t>();
  // An index past the table is damage, for example an old resolution index of 3 with three
  // entries.
  if (value >= count) throw out_of_range();
  return value;
}

template <std::size_t N>
std::size_t kind_index(const json& record, const char* key,
                       const std::array<const char*, N>& kinds) {
  const auto name = record.at(key).get<std::string>();
  for (std::size_t i = 0; i < N; ++i) {
    if (name == kinds[i]) return i;
  }
  // A name missing from the table, such as "sepia" for colour, is damage.
  throw out_of_range();
}

json values_record(const ScanValues& values) {
  return {{"resolution", values.resolution},
          {"colour", kModeKinds[static_cast<std::size_t>(values.colour)]},
          {"mode", values.mode_name},
          {"source", kSourceKinds[static_cast<std::size_t>(values.source)]},
          {"source_name", values.source_name}};
}

ScanValues values_from(const json& record) {
  ScanValues values;
  const auto resolution = record.at("resolution").get<int>();
  // Checked as int before narrowing, so 0 or 70000 is rejected rather than wrapped into a uint16.
  if (resolution < 1 || resolution > 65535) throw out_of_range();
  values.resolution = static_cast<std::uint16_t>(resolution);
  values.colour = static_cast<ColourMode>(kind_index(record, "colour", kModeKinds));
  values.mode_name = record.at("mode").get<std::string>();
  values.source = static_cast<ScanSource>(kind_index(record, "source", kSourceKinds));
  values.source_name = record.at("source_name").get<std::string>();
  return values;
}

// The record of an earlier Vantry kept one option index per choice.
void read_indices(const json& record, RememberedScan& choices) {
  // An old index becomes the value it stood for: 2 gives 600 dpi.
  choices.last.resolution = kOldResolutions[index_within(record, "resolution", 3)];
  choices.last.colour = static_cast<ColourMode>(index_within(record, "colour", 3));
  choices.last.source = static_cast<ScanSource>(index_within(record, "source", 3));
  // The old record held one language: index 1 gives just "deu".
  choices.languages = {kOldLanguages[index_within(record, "language", 4)]};
}

void read_values(const json& record, RememberedScan& choices) {
  choices.last = values_from(record.at("last"));
  // Drops the default "eng" so only the recorded codes remain.
  choices.languages.clear();
  for (const auto& code : record.at("languages")) {
    choices.languages.push_back(code.get<std::string>());
    // Each entry must be one valid code; a joined one such as "eng+deu" counts as damage.
    if (!ocr::is_valid_language_code(choices.languages.back()) ||
        choices.languages.back().find('+') != std::string::npos) {
      throw out_of_range();
    }
  }
  // An empty list is damage, so a successful read always yields at least one language.
  if (choices.languages.empty()) throw out_of_range();
  for (const auto& [id, values] : record.at("scanners").items()) {
    choices.scanners[id] = values_from(values);
  }
  // Records written before the choice was kept have none: Standard.
  if (record.contains("file_size")) {
    // The name is turned back into pdf::Quality by its position in kFileSizes.
    choices.file_size = static_cast<pdf::Quality>(kind_index(record, "file_size", kFileSizes));
  }
}

}  // namespace

fs::path default_scan_memory_file() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only when it is an absolute path; a relative value falls through to
  // HOME.
  if (config && *config == '/') return fs::path(config) / "vantry" / "scan-settings.json";
  const char* home = std::getenv("HOME");
  // Without HOME the file goes under /tmp.
  return fs::path(home && *home ? home : "/tmp") / ".config" / "vantry" / "scan-settings.json";
}

std::expected<RememberedScan, MemoryFault> read_scan_memory(const fs::path& file) {
  std::error_code error;
  // exists returns false on an error as well, so an unreachable file reads as missing rather than
  // damaged.
  if (!fs::exists(file, error)) return std::unexpected(MemoryFault::kMissing);
  const auto size = fs::file_size(file, error);
  // Anything over 256 KiB, or a size that cannot be read, is treated as damaged without being
  // read.
  if (error || size > kMaxFile) return std::unexpected(MemoryFault::kDamaged);
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  try {
    const json record = json::parse(text);
    RememberedScan choices;
    // An absent or null "scanner" leaves no scanner chosen.
    if (record.contains("scanner") && !record.at("scanner").is_null()) {
      choices.scanner = record.at("scanner").get<std::string>();
    }
    // Only the current shape has "last"; without it the record is read as option indices.
    if (record.contains("last"))
      read_values(record, choices);
    else
      read_indices(record, choices);
    return choices;
  } catch (const json::exception&) {
    return std::unexpected(MemoryFault::kDamaged);
  }
}

bool write_scan_memory(const fs::path& file, const RememberedScan& choices) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  json scanners = json::object();
  for (const auto& [id, values] : choices.scanners) scanners[id] = values_record(values);
  // Every record written has "last", so it is always read back through read_values.
  json record = {{"languages", choices.languages},
                 {"last", values_record(choices.last)},
                 {"scanners", std::move(scanners)},
                 {"file_size", kFileSizes[static_cast<std::size_t>(choices.file_size)]}};
  // No chosen scanner is written as null, which the read treats the same as an absent key.
  record["scanner"] = choices.scanner ? json(*choices.scanner) : json(nullptr);
  // Scanner names come from drivers and need not be UTF-8; such a name is
  // kept with its odd bytes replaced rather than not at all.
  const std::string text = record.dump(-1, ' ', false, json::error_handler_t::replace);
  // The result is only whether the whole-file replacement succeeded.
  return ::files::replace_file(
             file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
      .has_value();
}

}  // namespace vantry::scanning
