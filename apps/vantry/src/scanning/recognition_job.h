#pragma once

#include <cstdint>
#include <string>

#include "messages/messages.h"

namespace vantry::scanning {

// What the re-recognition thread is given: the page's current picture (its
// buffer's identity is the page version's) and its language.
struct RecognitionRequest {
  SharedBytes pixels;
  imaging::PixelFormat format = imaging::PixelFormat::kRgba8;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string language_name;
  // The first reading of a page looks for the turn that shows it upright;
  // a later one reads the page as its user turned it.
  bool find_turn = true;
  std::uint8_t quarter_turns = 0;
};

// Reads the page's text again: the work of "orva-recognize-scanned-page".
RecognitionFinished recognize_again(const RecognitionRequest& request);

}  // namespace vantry::scanning
