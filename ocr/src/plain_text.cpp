/*
 * Joins the words into text lines: words sharing page, block, paragraph and line numbers are
 * joined by spaces, and a change in any of them starts a new line, so "a" "b" then "c" on the next
 * line give "a b\nc".
 */
#include "ocr/plain_text.h"

#include <tuple>

namespace ocr {
namespace {

auto line_key(const RecognizedWord& w) { return std::tie(w.page, w.block, w.paragraph, w.line); }

}  // namespace

std::string plain_text(const RecognizedText& text) {
  std::string out;
  const RecognizedWord* previous = nullptr;
  for (const RecognizedWord& word : text.words) {
    if (previous != nullptr) {
      if (line_key(word) != line_key(*previous)) {
        out.push_back('\n');
      } else if (!out.empty()) {
        out.push_back(' ');
      }
    }
    out += word.text;
    previous = &word;
  }
  return out;
}

}  // namespace ocr
