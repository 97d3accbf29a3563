#include "ocr/recognize.h"

#include "ocr/language.h"
#include "ocr/prepared_page.h"

namespace ocr {

std::expected<RecognizedText, RecognitionError> recognize(const imaging::ImageView& picture,
                                                          std::string_view code) {
  if (!is_valid_language_code(code)) return std::unexpected(InvalidLanguage{});
  std::expected<std::vector<RecognizedText>, RecognitionError> first;
  {
    // Scoped so the prepared picture's file is gone before a second reading.
    auto page = prepare_page(picture, 0);
    if (!page) return std::unexpected(page.error());
    first = read_pages(std::span(&*page, 1), code);
  }
  if (!first) return std::unexpected(first.error());
  return read_again_if_turned(picture, code, std::move(first->front()));
}

std::expected<RecognizedText, RecognitionError> recognize_turned(const imaging::ImageView& picture,
                                                                 std::string_view code,
                                                                 int quarter_turns) {
  if (!is_valid_language_code(code)) return std::unexpected(InvalidLanguage{});
  return read_turned(picture, code, ((quarter_turns % 4) + 4) % 4);
}

}  // namespace ocr
