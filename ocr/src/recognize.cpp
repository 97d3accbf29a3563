#include "ocr/recognize.h"

#include "ocr/engine.h"
#include "ocr/language.h"
#include "ocr/limits.h"
#include "ocr/prepare.h"
#include "process/run.h"
#include "temp_file.h"

namespace ocr {

std::expected<RecognizedText, RecognitionError> recognize(const imaging::ImageView& picture,
                                                          std::string_view code) {
  if (!is_valid_language_code(code)) return std::unexpected(InvalidLanguage{});
  auto prepared = prepare(picture);
  if (!prepared) return std::unexpected(prepared.error());

  auto file = detail::TempFile::create(".png");
  if (!file) return std::unexpected(Io{file.error()});
  {
    // Scoped so the picture and its PNG are freed before the engine runs.
    auto png = imaging::encode_png(*prepared);
    if (!png) return std::unexpected(ImageEncoding{png.error()});
    prepared = imaging::GrayImage{};
    if (std::error_code ec = file->write_and_close(*png)) return std::unexpected(Io{ec});
  }
  auto run = process::run_prepared_with_limits(engine_command(file->path(), code),
                                               process::StandardInput::kNone,
                                               kMaxEngineStdoutBytes, kMaxEngineStderrBytes,
                                               kEngineTimeLimit);
  return classify_engine_run(std::move(run), code);
}

}  // namespace ocr
