#include "scanning/session_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>

#include "files/replacing_file.h"
#include "imaging/channels.h"
#include "imaging/decode.h"

namespace vantry::scanning {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A page file larger than this is not one Vantry wrote (a 1200 dpi A4 colour
// page is about 420 MB as raw pixels).
constexpr std::uintmax_t kMaxPageFile = std::uintmax_t{1} << 30;
constexpr const char* kOrderFile = "order.json";

fs::path image_path(const fs::path& folder, std::uint64_t id) {
  return folder / ("page-" + std::to_string(id) + ".image");
}

fs::path record_path(const fs::path& folder, std::uint64_t id) {
  return folder / ("page-" + std::to_string(id) + ".json");
}

bool ensure_folder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return false;
  // Scanned pages are private: only their owner may list or read them.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
  return fs::is_directory(folder, error);
}

bool write_text(const fs::path& path, const std::string& text) {
  return ::files::replace_file(
             path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
      .has_value();
}

std::optional<std::vector<std::uint8_t>> read_bytes(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size > kMaxPageFile) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
  return bytes;
}

json words_record(const ocr::RecognizedText& text) {
  json words = json::array();
  for (const auto& w : text.words) {
    words.push_back({w.text, w.left, w.top, w.width, w.height, w.confidence, w.page, w.block,
                     w.paragraph, w.line, w.word});
  }
  return {{"language", text.language},
          {"rotation", text.rotation_degrees},
          {"quarter_turns", text.quarter_turns},
          {"words", words}};
}

ocr::RecognizedText words_from(const json& record) {
  ocr::RecognizedText text;
  text.language = record.at("language").get<std::string>();
  text.rotation_degrees = record.at("rotation").get<double>();
  // Sessions kept before pages were read upright have none: as scanned.
  if (record.contains("quarter_turns"))
    text.quarter_turns = static_cast<std::uint8_t>(record.at("quarter_turns").get<unsigned>() % 4);
  for (const auto& w : record.at("words")) {
    ocr::RecognizedWord word;
    word.text = w.at(0).get<std::string>();
    word.left = w.at(1).get<std::uint32_t>();
    word.top = w.at(2).get<std::uint32_t>();
    word.width = w.at(3).get<std::uint32_t>();
    word.height = w.at(4).get<std::uint32_t>();
    word.confidence = w.at(5).get<float>();
    word.page = w.at(6).get<std::uint32_t>();
    word.block = w.at(7).get<std::uint32_t>();
    word.paragraph = w.at(8).get<std::uint32_t>();
    word.line = w.at(9).get<std::uint32_t>();
    word.word = w.at(10).get<std::uint32_t>();
    text.words.push_back(std::move(word));
  }
  return text;
}

json page_record(const ScannedPage& page) {
  json record = {{"status", page.status},
                 {"language", page.language},
                 {"dpi", page.dpi},
                 {"quarter_turns", page.quarter_turns},
                 {"needs_update", page.needs_update || page.recognizing},
                 {"looks_blank", page.looks_blank}};
  if (page.text) record["text"] = *page.text;
  if (page.words) record["words"] = words_record(*page.words);
  return record;
}

// The page's picture as a binary portable pixmap: P5 for grey, P6 for
// colour. Writing it costs no more than the disk does (no compression on a
// core the recognition needs), it is lossless, and the header goes in front
// of the page's own shared buffer without joining them.
bool write_image(const fs::path& path, const ScannedPage& page) {
  const std::size_t count = std::size_t{page.width} * page.height;
  if (!page.pixels || count == 0 ||
      page.pixels->size() < count * imaging::bytes_per_pixel(page.format)) {
    return false;
  }
  const bool grey = page.format == imaging::PixelFormat::kGray8;
  const std::string header = std::string(grey ? "P5\n" : "P6\n") + std::to_string(page.width) +
                             " " + std::to_string(page.height) + "\n255\n";
  std::optional<imaging::RgbImage> rgb;
  std::span<const std::uint8_t> body(page.pixels->data(),
                                     count * imaging::bytes_per_pixel(page.format));
  if (page.format == imaging::PixelFormat::kRgba8) {
    rgb = imaging::to_rgb(imaging::ImageView(page.width, page.height, page.format, body));
    if (!rgb) return false;
    body = rgb->pixels;
  }
  const std::span<const std::uint8_t> parts[] = {
      std::span(reinterpret_cast<const std::uint8_t*>(header.data()), header.size()), body};
  return ::files::replace_file_parts(path, parts).has_value();
}

// Reads one page back; none when any part of it is missing or damaged.
std::optional<ScannedPage> read_page(const fs::path& folder, std::uint64_t id) {
  auto image = read_bytes(image_path(folder, id));
  auto record_bytes = read_bytes(record_path(folder, id));
  if (!image || !record_bytes) return std::nullopt;
  auto decoded = imaging::decode(*image);
  std::vector<std::uint8_t>().swap(*image);
  if (!decoded || decoded->width == 0 || decoded->height == 0) return std::nullopt;
  auto compact = imaging::to_compact(*decoded);
  std::vector<std::uint8_t>().swap(decoded->pixels);
  if (!compact) return std::nullopt;
  try {
    const json record = json::parse(record_bytes->begin(), record_bytes->end());
    ScannedPage page;
    page.id = id;
    page.status = record.at("status").get<std::string>();
    page.language = record.at("language").get<std::string>();
    // A page whose text was being read again when it was kept needs reading
    // again now; nothing is reading it any more.
    page.needs_update = record.at("needs_update").get<bool>();
    page.looks_blank = record.value("looks_blank", false);
    page.dpi = record.value("dpi", page.dpi);
    if (record.contains("text")) page.text = record.at("text").get<std::string>();
    if (record.contains("words")) {
      page.words = std::make_shared<const ocr::RecognizedText>(words_from(record.at("words")));
    }
    // Kept before the page had a turn of its own: shown as its words were
    // read, or as scanned.
    const unsigned read_turn = page.words ? page.words->quarter_turns : 0u;
    page.quarter_turns = static_cast<std::uint8_t>(record.value("quarter_turns", read_turn) % 4);
    page.format = compact->format;
    page.width = compact->width;
    page.height = compact->height;
    page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(compact->pixels));
    return page;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

// Without a readable order file the page records still say which pages
// there are; they come back in the order they were scanned.
std::vector<std::uint64_t> listed_records(const fs::path& folder) {
  std::vector<std::uint64_t> ids;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("page-", 0) != 0 || it->path().extension() != ".json") continue;
    const std::string digits = name.substr(5, name.size() - 5 - 5);
    if (digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    ids.push_back(std::stoull(digits));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

fs::path default_session_folder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return fs::path(state) / "vantry" / "session";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local" / "state" / "vantry" / "session";
}

bool write_page_files(const fs::path& folder, const ScannedPage& page, bool record_only) {
  if (!page.pixels || page.pixels->empty() || !ensure_folder(folder)) return false;
  // The record goes last: a page whose record exists has its image beside it.
  if (!record_only && !write_image(image_path(folder, page.id), page)) return false;
  return write_text(record_path(folder, page.id), page_record(page).dump());
}

bool write_order(const fs::path& folder, const std::vector<std::uint64_t>& ids) {
  if (!ensure_folder(folder)) return false;
  return write_text(folder / kOrderFile, json{{"pages", ids}}.dump());
}

void remove_pages_except(const fs::path& folder, const std::vector<std::uint64_t>& kept) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("page-", 0) != 0) continue;
    const std::string digits = name.substr(5, name.find('.') - 5);
    bool listed = false;
    for (auto id : kept) listed = listed || digits == std::to_string(id);
    if (!listed) fs::remove(it->path(), error);
    error.clear();
  }
}

std::vector<std::uint64_t> read_order(const fs::path& folder) {
  if (auto bytes = read_bytes(folder / kOrderFile)) {
    try {
      return json::parse(bytes->begin(), bytes->end())
          .at("pages")
          .get<std::vector<std::uint64_t>>();
    } catch (const json::exception&) {
    }
  }
  return listed_records(folder);
}

RecoveredPages read_pages(const fs::path& folder, const std::vector<std::uint64_t>& ids) {
  RecoveredPages recovered;
  for (auto id : ids) {
    if (auto page = read_page(folder, id)) {
      recovered.pages.push_back(std::move(*page));
    } else {
      ++recovered.unreadable;
    }
  }
  return recovered;
}

}  // namespace vantry::scanning
