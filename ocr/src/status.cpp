/*
 * Turns a recognition outcome into the status line a scanned page shows. A missing engine gets its
 * own message, every other error gets the same generic one, and success reports the word count or
 * that no text was found.
 */
#include "ocr/status.h"

namespace ocr {

std::string scan_status_text(const std::expected<RecognizedText, RecognitionError>& outcome) {
  if (!outcome) {
    if (std::holds_alternative<EngineNotInstalled>(outcome.error()))
      return "Text recognition is not installed; the scanned page is still ready.";
    return "Text could not be recognized; the scanned page is still ready.";
  }
  if (outcome->words.empty()) return "No text was found on this page.";
  return "Recognized " + std::to_string(outcome->words.size()) + " words.";
}

}  // namespace ocr
