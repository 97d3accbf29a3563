#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "imaging/view.h"
#include "messages/shared_bytes.h"
#include "ocr/recognized_text.h"

namespace vantry {

using SharedWords = std::shared_ptr<const ocr::RecognizedText>;

// One scanned page. Copies share the image buffers and the words; an edit
// makes new buffers and never changes an existing one.
struct ScannedPage {
  // Names the page for as long as it exists, whatever its place or edits;
  // its files in the session folder carry it.
  std::uint64_t id = 0;
  std::string status;
  std::string language;
  std::optional<std::string> text;
  // Width x height pixels in `format` when intact. Its identity ties a
  // re-recognition, an edit or a save to this version of the page.
  SharedBytes pixels;
  // Scanned and recovered pages are held in the fewest channels that keep
  // them whole: 8-bit grey, or RGB for colour; never alpha, and never an
  // encoded copy beside them (files are encoded when they are written).
  imaging::PixelFormat format = imaging::PixelFormat::kRgba8;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // Pixels per inch as scanned: the saved document prints the page at its
  // true size. Rotating and cropping keep it.
  double dpi = 300;
  // Clockwise quarter turns (0 to 3) that show the picture upright. A page
  // fed in sideways or upside down is kept as scanned and shown, saved and
  // printed turned; rotating and cropping keep the turn (a rotation turns
  // the picture itself), so what the user sees is what is saved.
  std::uint8_t quarter_turns = 0;
  bool needs_update = false;
  bool recognizing = false;
  // Went into a saved document as it is now; an edit clears it.
  bool saved = false;
  // Almost no ink once straightened: shown, never dropped without a press.
  bool looks_blank = false;
  // The words behind `text` with their boxes, for the saved document's text
  // layer; none when `text` is none.
  SharedWords words;
};

// The page's width and height as shown, its turn applied.
inline std::uint32_t shown_width(const ScannedPage& page) {
  return page.quarter_turns % 2 != 0 ? page.height : page.width;
}
inline std::uint32_t shown_height(const ScannedPage& page) {
  return page.quarter_turns % 2 != 0 ? page.width : page.height;
}
inline bool is_shown_landscape(const ScannedPage& page) {
  return shown_height(page) < shown_width(page);
}

// A page as it went into a saved document: its id and the identity of the
// picture it had then.
struct SavedVersion {
  std::uint64_t id = 0;
  SharedBytes pixels;
};

// A new reading of a page's text.
struct RecognitionSuccess {
  std::optional<std::string> text;
  std::string status;
  SharedWords words;
  bool looks_blank = false;
};

// The outcome of recognising one page again (a success, or the failure
// message shown to the user), tied to the page version it was made from by
// the identity of that version's pixel buffer.
struct PageRecognition {
  SharedBytes pixels;
  std::variant<RecognitionSuccess, std::string> outcome;
};

}  // namespace vantry
