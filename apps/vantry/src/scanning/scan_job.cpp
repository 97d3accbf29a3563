#include "scanning/scan_job.h"

#include <memory>
#include <utility>

#include "imaging/decode.h"
#include "ocr/plain_text.h"
#include "ocr/recognize.h"
#include "ocr/status.h"

namespace vantry::scanning {

ScanFinished scan_one_page(printing::PrintingService& service, const ScanRequest& request) {
  auto scanned = service.scan_page(request.scanner_id, request.plan.settings);
  if (!scanned) return ScanFinished{std::move(scanned.error().text)};
  auto encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(*scanned));

  auto decoded = imaging::decode(*encoded);
  if (!decoded) {
    return ScanFinished{"scanner returned an invalid image: " + decoded.error().message};
  }
  if (decoded->width == 0 || decoded->height == 0) {
    return ScanFinished{std::string("scanner returned an invalid image: an empty picture")};
  }

  const auto recognized = ocr::recognize(*decoded, request.plan.language_code);
  ScannedPage page;
  page.status = ocr::scan_status_text(recognized);
  page.language = request.plan.language_name;
  if (recognized && !recognized->words.empty()) {
    page.text = ocr::plain_text(*recognized);
    page.words = std::make_shared<const ocr::RecognizedText>(*recognized);
  }
  page.encoded = std::move(encoded);
  page.width = decoded->width;
  page.height = decoded->height;
  page.dpi = request.plan.settings.resolution;
  // The decoded pixels move into the page's buffer; nothing is copied.
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(decoded->pixels));
  return ScanFinished{std::move(page)};
}

}  // namespace vantry::scanning
