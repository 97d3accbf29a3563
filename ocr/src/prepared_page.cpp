#include "ocr/prepared_page.h"

#include <string>
#include <utility>

#include "imaging/png.h"
#include "ocr/engine.h"
#include "ocr/limits.h"
#include "ocr/orientation.h"
#include "ocr/prepare.h"
#include "process/run.h"
#include "temp_file.h"

namespace ocr {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The engine reads an uncompressed grey map as fast as a PNG, and writing
// one costs a copy instead of a compression.
std::error_code write_grey_map(detail::TempFile& file, const imaging::GrayImage& picture) {
  const std::string header =
      "P5\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
  if (std::error_code ec = file.write(bytes_of(header))) return ec;
  if (std::error_code ec = file.write(picture.pixels)) return ec;
  return file.close();
}

std::expected<detail::TempFile, RecognitionError> written_png(const imaging::GrayImage& picture) {
  auto png = imaging::encode_png(picture);
  if (!png) return std::unexpected(ImageEncoding{png.error()});
  auto file = detail::TempFile::create(".png");
  if (!file) return std::unexpected(Io{file.error()});
  if (std::error_code ec = file->write_and_close(*png)) return std::unexpected(Io{ec});
  return std::move(*file);
}

// The engine takes a file that is not a picture as a list of pictures, one
// path a line. A path that would break the list is read on its own.
bool fits_in_list(const std::string& path) {
  return path.find_first_of("\r\n") == std::string::npos;
}

// Runs the engine on a picture or a list of `page_count` pictures.
std::expected<RecognizedText, RecognitionError> engine_output(const std::string& input,
                                                              std::string_view code,
                                                              std::size_t page_count) {
  auto run = process::run_prepared_with_limits(
      engine_command(input, code), process::StandardInput::kNone, kMaxEngineStdoutBytes,
      kMaxEngineStderrBytes, kEngineTimeLimit * static_cast<long>(page_count));
  return classify_engine_run(std::move(run), code);
}

// Splits one run's words by the page they were found on (numbered from 1 in
// list order) into readings of their own, each as a run on that page alone
// reports it.
std::vector<RecognizedText> split_by_page(RecognizedText all, std::span<const PreparedPage> pages) {
  std::vector<RecognizedText> readings(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    readings[i].language = all.language;
    readings[i].rotation_degrees = pages[i].rotation_degrees();
    readings[i].quarter_turns = static_cast<std::uint8_t>(pages[i].quarter_turns());
  }
  for (RecognizedWord& word : all.words) {
    if (word.page == 0 || word.page > pages.size()) continue;
    const std::size_t index = word.page - 1;
    word.page = 1;
    readings[index].words.push_back(std::move(word));
  }
  return readings;
}

std::expected<std::vector<RecognizedText>, RecognitionError> read_one_by_one(
    std::span<const PreparedPage> pages, std::string_view code) {
  std::vector<RecognizedText> readings;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    auto read = read_pages(pages.subspan(i, 1), code);
    if (!read) return std::unexpected(read.error());
    readings.push_back(std::move(read->front()));
  }
  return readings;
}

}  // namespace

PreparedPage::PreparedPage(std::unique_ptr<detail::TempFile> file, double rotation_degrees,
                           int quarter_turns)
    : file_(std::move(file)), rotation_degrees_(rotation_degrees), quarter_turns_(quarter_turns) {}
PreparedPage::PreparedPage(PreparedPage&&) noexcept = default;
PreparedPage& PreparedPage::operator=(PreparedPage&&) noexcept = default;
PreparedPage::~PreparedPage() = default;

const std::string& PreparedPage::path() const { return file_->path(); }

std::expected<PreparedPage, RecognitionError> prepare_page(const imaging::ImageView& picture,
                                                           int quarter_turns) {
  auto prepared = prepare_with_angle(picture, quarter_turns);
  if (!prepared) return std::unexpected(prepared.error());
  const auto made = [&](detail::TempFile file) {
    return PreparedPage(std::make_unique<detail::TempFile>(std::move(file)),
                        prepared->rotation_degrees, quarter_turns);
  };
  {
    auto file = detail::TempFile::create(".pgm");
    if (!file) return std::unexpected(Io{file.error()});
    const std::error_code ec = write_grey_map(*file, prepared->picture);
    if (!ec) return made(std::move(*file));
    if (ec != std::errc::no_space_on_device) return std::unexpected(Io{ec});
  }  // removes what was written of the grey map
  // A temporary folder too small for the grey map may still hold the same
  // picture compressed, a fifth of its size or less.
  auto png = written_png(prepared->picture);
  if (!png) return std::unexpected(png.error());
  return made(std::move(*png));
}

std::expected<std::vector<RecognizedText>, RecognitionError> read_pages(
    std::span<const PreparedPage> pages, std::string_view code) {
  if (pages.empty()) return std::vector<RecognizedText>{};
  if (pages.size() == 1) {
    auto text = engine_output(pages.front().path(), code, 1);
    if (!text) return std::unexpected(text.error());
    return split_by_page(std::move(*text), pages);
  }
  std::string list;
  for (const PreparedPage& page : pages) {
    if (!fits_in_list(page.path())) return read_one_by_one(pages, code);
    list += page.path() + "\n";
  }
  auto file = detail::TempFile::create(".txt");
  if (!file) return std::unexpected(Io{file.error()});
  if (std::error_code ec = file->write_and_close(bytes_of(list))) return std::unexpected(Io{ec});
  auto text = engine_output(file->path(), code, pages.size());
  if (!text) return std::unexpected(text.error());
  return split_by_page(std::move(*text), pages);
}

std::expected<RecognizedText, RecognitionError> read_again_if_turned(
    const imaging::ImageView& picture, std::string_view code, RecognizedText first) {
  // Only a page whose first reading looks turned pays for a second one, and
  // the second is kept only when it reads more like upright text.
  const int turns = suggested_quarter_turns(first);
  if (turns == 0) return first;
  auto page = prepare_page(picture, turns);
  if (!page) return first;
  auto second = read_pages(std::span(&*page, 1), code);
  if (second && upright_score(second->front()) > upright_score(first))
    return std::move(second->front());
  return first;
}

}  // namespace ocr
