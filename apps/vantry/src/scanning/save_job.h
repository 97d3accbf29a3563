#pragma once

#include <filesystem>
#include <variant>
#include <vector>

#include "messages/messages.h"
#include "messages/notice.h"
#include "pdf/image_encoding.h"

namespace vantry::scanning {

// What "orva-save-scanned-page" is given: where to write, what (a page's
// encoded bytes as they are, or the pages of a document to build the PDF
// from), and the two notices to choose from.
struct SaveJob {
  std::filesystem::path path;
  std::variant<SharedBytes, std::vector<ScannedPage>> content;
  Notice success;
  Notice failure;
  // How a document's grey and colour pages are compressed (the review
  // page's "File size").
  pdf::Quality quality = pdf::Quality::kStandard;
};

// Builds what is to be written and writes it; the outcome as the message
// that reports it.
OperationFinished run_save(const SaveJob& job);

// Returns the PDF of the pages: each page's picture with its words laid
// where the picture shows them.
std::vector<std::uint8_t> build_pdf(const std::vector<ScannedPage>& pages,
                                    pdf::Quality quality = pdf::Quality::kStandard);

}  // namespace vantry::scanning
