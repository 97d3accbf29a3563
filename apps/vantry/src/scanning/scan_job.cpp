/*
 * Turns what a scanner returns into pages for the interface thread. run_scan drives the service's
 * multi-page scan through a SenderSink, which cuts progress down to one message per whole-percent
 * change, turns each finished page into a ScannedPage through page_from_scan, posts it, and
 * answers the service's cancellation checks from the shared flag; ScanEnded follows once the
 * service returns. scan_one_page scans a single page, builds it the same way and then reads its
 * text on the calling thread. page_from_scan decodes the bytes and frees each buffer as soon as
 * the next form of the picture exists.
 */
#include "scanning/scan_job.h"

#include <memory>
#include <utility>

#include "imaging/channels.h"
#include "imaging/decode.h"
#include "imaging/view.h"
#include "ocr/plain_text.h"
#include "ocr/recognize.h"
#include "ocr/status.h"

namespace vantry::scanning {

namespace {

constexpr const char* kRecognizing = "Recognizing text…";

// Hands what the service reads to the interface thread: progress in whole
// percents (a few hundred messages a sheet at most), pages as they finish.
class SenderSink final : public printing::ScanSink {
 public:
  SenderSink(const toolkit::Sender<AppMessage>& sender, const std::atomic<bool>& cancel,
             std::string language, double dpi)
      : sender_(sender), cancel_(cancel), language_(std::move(language)), dpi_(dpi) {}

  void progress(std::size_t sheet, std::uint64_t read, std::uint64_t expected) override {
    // Whole percent of the sheet read so far, for example 512 of 2048 bytes gives 25; an unknown
    // total (zero) counts as 0.
    const std::uint64_t percent = expected > 0 ? read * 100 / expected : 0;
    // A repeat of the same sheet and percent is dropped, while a message with nothing read yet
    // always goes out, so each sheet's start is reported.
    if (sheet == sheet_ && percent == percent_ && read != 0) return;
    sheet_ = sheet;
    percent_ = percent;
    sender_.send(ScanProgress{sheet, read, expected});
  }

  void page(std::vector<std::uint8_t> encoded) override {
    // The page is built here but its text is not read, so it reaches the interface still marked as
    // recognizing.
    auto made = page_from_scan(std::move(encoded), language_, dpi_);
    if (made) {
      sender_.send(ScanFinished{std::move(*made)});
    } else {
      sender_.send(ScanFinished{std::move(made.error())});
    }
  }

  bool cancelled() override { return cancel_.load(); }

 private:
  // Both are references: the sink must not outlive the sender and the flag, which run_scan's
  // caller keeps alive for the call.
  const toolkit::Sender<AppMessage>& sender_;
  const std::atomic<bool>& cancel_;
  std::string language_;
  double dpi_;
  std::size_t sheet_ = 0;
  std::uint64_t percent_ = 0;
};

}  // namespace

std::expected<ScannedPage, std::string> page_from_scan(std::vector<std::uint8_t> scanned,
                                                       const std::string& language_name,
                                                       double dpi) {
  auto decoded = imaging::decode(scanned);
  // Swapping with an empty vector frees the scanner's bytes, which clear() would keep allocated,
  // before the compact copy is made.
  std::vector<std::uint8_t>().swap(scanned);
  if (!decoded)
    return std::unexpected("scanner returned an invalid image: " + decoded.error().message);
  if (decoded->width == 0 || decoded->height == 0) {
    return std::unexpected(std::string("scanner returned an invalid image: an empty picture"));
  }
  auto compact = imaging::to_compact(*decoded);
  // The full decoded pixels are let go once the compact form exists, so both large buffers are
  // held together only briefly.
  std::vector<std::uint8_t>().swap(decoded->pixels);
  if (!compact) return std::unexpected(std::string("scanner returned an invalid image"));
  ScannedPage page;
  page.status = kRecognizing;
  page.language = language_name;
  page.dpi = dpi;
  // Marks the text as still to be read; scan_one_page clears it after recognition, and run_scan
  // leaves that to the receiver.
  page.recognizing = true;
  page.format = compact->format;
  page.width = compact->width;
  page.height = compact->height;
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(compact->pixels));
  return page;
}

void run_scan(printing::PrintingService& service, const ScanRequest& request,
              const std::atomic<bool>& cancel, const toolkit::Sender<AppMessage>& sender) {
  // The scan resolution is passed on as the page's dpi.
  SenderSink sink(sender, cancel, request.plan.language_name, request.plan.settings.resolution);
  const auto end = service.scan_pages(request.scanner_id, request.plan.settings, sink);
  sender.send(ScanEnded{end.stop, end.sheet});
}

ScanFinished scan_one_page(printing::PrintingService& service, const ScanRequest& request) {
  auto scanned = service.scan_page(request.scanner_id, request.plan.settings);
  if (!scanned) return ScanFinished{std::move(scanned.error().text)};
  auto made = page_from_scan(std::move(*scanned), request.plan.language_name,
                             request.plan.settings.resolution);
  if (!made) return ScanFinished{std::move(made.error())};
  ScannedPage page = std::move(*made);
  const imaging::ImageView picture(page.width, page.height, page.format, *page.pixels);
  const auto recognized = ocr::recognize(picture, request.plan.language_code);
  // Recognition is over even when it failed; the status text reports the outcome either way.
  page.recognizing = false;
  page.status = ocr::scan_status_text(recognized);
  // Only a result with at least one word sets text, words and turn, so a page with no readable
  // text keeps none.
  if (recognized && !recognized->words.empty()) {
    page.text = ocr::plain_text(*recognized);
    page.words = std::make_shared<const ocr::RecognizedText>(*recognized);
    // The turn is kept within 0 to 3: a reported 5 becomes 1.
    page.quarter_turns = recognized->quarter_turns % 4;
  }
  return ScanFinished{std::move(page)};
}

}  // namespace vantry::scanning
