/*
 * Checks the language code first and then reads the picture through prepare_page and read_pages.
 * recognize reads the picture unturned and passes that result to read_again_if_turned, while
 * recognize_turned reads it once at the quarter turn it is given.
 */
#include "ocr/recognize.h"

#include "ocr/language.h"
#include "ocr/prepared_page.h"

namespace ocr {
namespace {

// Prepares the picture turned by `quarter_turns` and has the engine read it;
// the prepared picture's file is gone on return.
std::expected<RecognizedText, RecognitionError> read_turned(const imaging::ImageView& picture,
                                                            std::string_view code,
                                                            int quarter_turns) {
  auto page = prepare_page(picture, quarter_turns);
  if (!page) return std::unexpected(page.error());
  // read_pages is handed a span over just this one prepared page; the page object must outlive the
  // call because the span only points at it.
  auto read = read_pages(std::span(&*page, 1), code);
  if (!read) return std::unexpected(read.error());
  return std::move(read->front());
}

}  // namespace

std::expected<RecognizedText, RecognitionError> recognize(const imaging::ImageView& picture,
                                                          std::string_view code) {
  if (!is_valid_language_code(code)) return std::unexpected(InvalidLanguage{});
  auto first = read_turned(picture, code, 0);
  // An error from the unturned read is returned as it is, with no second attempt.
  if (!first) return first;
  return read_again_if_turned(picture, code, std::move(*first));
}

std::expected<RecognizedText, RecognitionError> recognize_turned(const imaging::ImageView& picture,
                                                                 std::string_view code,
                                                                 int quarter_turns) {
  if (!is_valid_language_code(code)) return std::unexpected(InvalidLanguage{});
  // Brings any count into 0 to 3 even when it is negative, since % keeps the dividend's sign: -1
  // gives ((-1 % 4) + 4) % 4 = 3, and 6 gives 2.
  return read_turned(picture, code, ((quarter_turns % 4) + 4) % 4);
}

}  // namespace ocr
