#include "scanning/recognition_job.h"

#include <limits>
#include <memory>
#include <utility>

#include "imaging/view.h"
#include "ocr/languages.h"
#include "ocr/plain_text.h"
#include "ocr/prepare.h"
#include "ocr/recognize.h"
#include "scanning/blank_page.h"
#include "scanning/scan_choices.h"
#include "text/space.h"

namespace vantry::scanning {

namespace {

constexpr std::size_t kFewWords = 5;

std::size_t picture_bytes(const RecognitionRequest& request) {
  return std::size_t{request.width} * request.height * imaging::bytes_per_pixel(request.format);
}

bool holds_the_picture(const RecognitionRequest& request) {
  const std::uint64_t pixels = std::uint64_t{request.width} * request.height;
  return request.pixels && pixels <= std::numeric_limits<std::size_t>::max() / 4 &&
         request.pixels->size() >= picture_bytes(request);
}

RecognitionSuccess success_from(const ocr::RecognizedText& recognized) {
  RecognitionSuccess success;
  if (recognized.words.empty()) {
    success.status = "No text was found on this page.";
    return success;
  }
  success.status = "Recognized " + std::to_string(recognized.words.size()) + " words.";
  auto text = ocr::plain_text(recognized);
  if (!text::is_blank(text)) {
    success.text = std::move(text);
    success.words = std::make_shared<const ocr::RecognizedText>(recognized);
  }
  return success;
}

}  // namespace

RecognitionFinished recognize_again(const RecognitionRequest& request) {
  PageRecognition result{request.pixels, std::string("The scanned page pixels were incomplete.")};
  if (!holds_the_picture(request)) return RecognitionFinished{std::move(result)};
  // A view of the shared buffer: the picture is read, never copied or changed.
  const imaging::ImageView picture(request.width, request.height, request.format,
                                   std::span(request.pixels->data(), picture_bytes(request)));
  // The page keeps the name of its languages; the engine is asked which
  // codes go by that name, so that any language it reads is read again.
  const auto installed = ocr::installed_languages();
  const auto code =
      language_code(request.language_name, installed ? *installed : std::vector<std::string>{});
  const auto recognized = request.find_turn
                              ? ocr::recognize(picture, code)
                              : ocr::recognize_turned(picture, code, request.quarter_turns);
  if (!recognized) {
    result.outcome = std::string("Text could not be recognized on this page.");
  } else {
    auto success = success_from(*recognized);
    // Only a page with next to no words can be blank; the others are spared
    // a second preparation.
    if (recognized->words.size() < kFewWords) {
      if (auto prepared = ocr::prepare(picture)) success.looks_blank = looks_blank(*prepared);
    }
    result.outcome = std::move(success);
  }
  return RecognitionFinished{std::move(result)};
}

}  // namespace vantry::scanning
