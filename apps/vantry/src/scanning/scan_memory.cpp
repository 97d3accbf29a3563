#include "scanning/scan_memory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "files/replacing_file.h"

namespace vantry::scanning {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// How many options each choice offers on the scan page.
constexpr std::size_t kResolutions = 3;
constexpr std::size_t kColours = 3;
constexpr std::size_t kSources = 3;
constexpr std::size_t kLanguages = 4;
// A settings file is a few hundred bytes; anything much larger is not ours.
constexpr std::uintmax_t kMaxFile = 64 * 1024;

std::size_t index_within(const json& record, const char* key, std::size_t count) {
  const auto value = record.at(key).get<std::size_t>();
  if (value >= count) throw json::other_error::create(501, "out of range", nullptr);
  return value;
}

}  // namespace

fs::path default_scan_memory_file() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return fs::path(config) / "vantry" / "scan-settings.json";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".config" / "vantry" / "scan-settings.json";
}

std::expected<RememberedScan, MemoryFault> read_scan_memory(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) return std::unexpected(MemoryFault::kMissing);
  const auto size = fs::file_size(file, error);
  if (error || size > kMaxFile) return std::unexpected(MemoryFault::kDamaged);
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  try {
    const json record = json::parse(text);
    RememberedScan choices;
    if (record.contains("scanner") && !record.at("scanner").is_null()) {
      choices.scanner = record.at("scanner").get<std::string>();
    }
    choices.resolution = index_within(record, "resolution", kResolutions);
    choices.colour = index_within(record, "colour", kColours);
    choices.source = index_within(record, "source", kSources);
    choices.language = index_within(record, "language", kLanguages);
    return choices;
  } catch (const json::exception&) {
    return std::unexpected(MemoryFault::kDamaged);
  }
}

bool write_scan_memory(const fs::path& file, const RememberedScan& choices) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  json record = {{"resolution", choices.resolution},
                 {"colour", choices.colour},
                 {"source", choices.source},
                 {"language", choices.language}};
  record["scanner"] = choices.scanner ? json(*choices.scanner) : json(nullptr);
  // Scanner names come from drivers and need not be UTF-8; such a name is
  // kept with its odd bytes replaced rather than not at all.
  const std::string text = record.dump(-1, ' ', false, json::error_handler_t::replace);
  return ::files::replace_file(
             file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
      .has_value();
}

}  // namespace vantry::scanning
