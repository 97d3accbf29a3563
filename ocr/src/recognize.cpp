#include "ocr/recognize.h"

#include "ocr/engine.h"
#include "ocr/language.h"
#include "ocr/limits.h"
#include "ocr/orientation.h"
#include "ocr/prepare.h"
#include "process/run.h"
#include "temp_file.h"

namespace ocr {
namespace {

// Prepares the picture turned by `quarter_turns` and has the engine read it.
std::expected<RecognizedText, RecognitionError> read_turned(const imaging::ImageView& picture,
                                                            std::string_view code,
                                                            int quarter_turns) {
  auto prepared = prepare_with_angle(picture, quarter_turns);
  if (!prepared) return std::unexpected(prepared.error());
  const double rotation_degrees = prepared->rotation_degrees;

  auto file = detail::TempFile::create(".png");
  if (!file) return std::unexpected(Io{file.error()});
  {
    // Scoped so the picture and its PNG are freed before the engine runs.
    auto png = imaging::encode_png(prepared->picture);
    if (!png) return std::unexpected(ImageEncoding{png.error()});
    prepared->picture = imaging::GrayImage{};
    if (std::error_code ec = file->write_and_close(*png)) return std::unexpected(Io{ec});
  }
  auto run = process::run_prepared_with_limits(engine_command(file->path(), code),
                                               process::StandardInput::kNone, kMaxEngineStdoutBytes,
                                               kMaxEngineStderrBytes, kEngineTimeLimit);
  auto text = classify_engine_run(std::move(run), code);
  if (text) {
    text->rotation_degrees = rotation_degrees;
    text->quarter_turns = static_cast<std::uint8_t>(quarter_turns);
  }
  return text;
}

}  // namespace

std::expected<RecognizedText, RecognitionError> recognize(const imaging::ImageView& picture,
                                                          std::string_view code) {
  if (!is_valid_language_code(code)) return std::unexpected(InvalidLanguage{});
  auto first = read_turned(picture, code, 0);
  if (!first) return first;
  // Only a page whose first reading looks turned pays for a second one, and
  // the second is kept only when it reads more like upright text.
  const int turns = suggested_quarter_turns(*first);
  if (turns == 0) return first;
  auto second = read_turned(picture, code, turns);
  if (second && upright_score(*second) > upright_score(*first)) return second;
  return first;
}

std::expected<RecognizedText, RecognitionError> recognize_turned(const imaging::ImageView& picture,
                                                                 std::string_view code,
                                                                 int quarter_turns) {
  if (!is_valid_language_code(code)) return std::unexpected(InvalidLanguage{});
  return read_turned(picture, code, ((quarter_turns % 4) + 4) % 4);
}

}  // namespace ocr
