/*
 * Keeps each printer's print choices in one JSON file, under a "printers" object keyed by queue
 * name. Reading parses and checks the whole file, then turns an absent or bad file or record into
 * a PrintMemoryFault. Writing happens under a process-wide mutex: it reads the file again,
 * replaces only its queue's record and writes the whole text through replace_file. That way other
 * printers' records survive, and two writers do not lose each other's records. A choice left unset
 * is written as JSON null and read back as empty.
 */
#include "operations/print_memory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "files/replacing_file.h"

namespace vantry {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A record is a few hundred bytes a printer; anything much larger is not ours.
constexpr std::uintmax_t kMaxFile = 1024 * 1024;

// Two print threads may keep choices at once: each reads the file, adds its
// printer and writes it back, one after the other.
std::mutex& file_turn() {
  static std::mutex turn;
  return turn;
}

// Gives nothing with `damaged` false when the file is absent, and nothing with `damaged` true when
// it is over kMaxFile (say 2 MB), its size cannot be read, or it does not parse as an object
// holding a "printers" object.
std::optional<json> read_file(const fs::path& file, bool& damaged) {
  damaged = false;
  std::error_code error;
  if (!fs::exists(file, error)) return std::nullopt;
  const auto size = fs::file_size(file, error);
  if (error || size > kMaxFile) {
    damaged = true;
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  try {
    // Empty text does not parse either, so an empty file counts as damaged.
    json record = json::parse(text);
    if (!record.is_object() || !record.contains("printers") || !record["printers"].is_object()) {
      damaged = true;
      return std::nullopt;
    }
    return record;
  } catch (const json::exception&) {
    damaged = true;
    return std::nullopt;
  }
}

std::optional<std::string> text_of(const json& record, const char* key) {
  // Null stands for "no choice kept". A value that is not a string makes get throw json's
  // type_error, which read_print_memory reports as kDamaged.
  if (!record.contains(key) || record.at(key).is_null()) return std::nullopt;
  return record.at(key).get<std::string>();
}

std::optional<bool> flag_of(const json& record, const char* key) {
  if (!record.contains(key) || record.at(key).is_null()) return std::nullopt;
  return record.at(key).get<bool>();
}

template <typename T>
json or_null(const std::optional<T>& value) {
  // Turns an empty optional into null, so the written record always has all seven keys.
  return value ? json(*value) : json(nullptr);
}

}  // namespace

fs::path default_print_memory_file() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute XDG_CONFIG_HOME is used. A relative or empty one falls back to HOME, and an
  // unset or empty HOME falls back to /tmp.
  if (config && *config == '/') return fs::path(config) / "vantry" / "print-settings.json";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".config" / "vantry" / "print-settings.json";
}

std::expected<RememberedPrint, PrintMemoryFault> read_print_memory(const fs::path& file,
                                                                   const std::string& queue) {
  bool damaged = false;
  const auto all = read_file(file, damaged);
  if (!all)
    return std::unexpected(damaged ? PrintMemoryFault::kDamaged : PrintMemoryFault::kMissing);
  const json& printers = all->at("printers");
  // A sound file with no record for this queue is treated like no file at all.
  if (!printers.contains(queue)) return std::unexpected(PrintMemoryFault::kMissing);
  try {
    const json& record = printers.at(queue);
    return RememberedPrint{text_of(record, "paper"),           text_of(record, "orientation"),
                           text_of(record, "colour"),          text_of(record, "quality"),
                           text_of(record, "pages_per_sheet"), flag_of(record, "two_sided"),
                           flag_of(record, "collate")};
  } catch (const json::exception&) {
    return std::unexpected(PrintMemoryFault::kDamaged);
  }
}

bool write_print_memory(const fs::path& file, const std::string& queue,
                        const RememberedPrint& choices) {
  // The lock covers the whole read, change and write. Without it, two threads saving different
  // printers could each write back a file missing the other's record.
  std::lock_guard turn(file_turn());
  bool damaged = false;
  // A missing or damaged file starts from an empty printers object, so a damaged file's contents
  // are dropped.
  json all = read_file(file, damaged).value_or(json{{"printers", json::object()}});
  all["printers"][queue] = {{"paper", or_null(choices.paper)},
                            {"orientation", or_null(choices.orientation)},
                            {"colour", or_null(choices.colour)},
                            {"quality", or_null(choices.quality)},
                            {"pages_per_sheet", or_null(choices.pages_per_sheet)},
                            {"two_sided", or_null(choices.two_sided)},
                            {"collate", or_null(choices.collate)}};
  std::error_code error;
  // A failure here is not reported by itself; the result of the write below decides what is
  // returned.
  fs::create_directories(file.parent_path(), error);
  // Queue names need not be UTF-8; such a name is kept with its odd bytes
  // replaced (and is then not found again) rather than failing the write.
  std::string text;
  try {
    // One-space indent. ensure_ascii false keeps UTF-8 text as it is, and the replace handler
    // substitutes invalid bytes instead of throwing.
    text = all.dump(1, ' ', false, json::error_handler_t::replace);
  } catch (const json::exception&) {
    return false;
  }
  return ::files::replace_file(
             file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
      .has_value();
}

}  // namespace vantry
