/*
 * Reads one page from an open libsane handle into ScanFrames, with the page's data capped at 1
 * GiB. read_page_frames calls sane_start for each frame and takes the expected size from the first
 * frame's parameters. It passes read_frame a running byte total shared by all frames, and
 * read_frame asks the progress callback before every sane_read. Reading ends after the last frame
 * or after three, and any failure becomes a ReadStop.
 */
#include "sane_frames.h"

#include <algorithm>
#include <optional>
#include <string>

#include "sane_calls.h"

namespace printing::sane {
namespace {

// More than an A3 page at 600 dpi in 16-bit colour; a scanner that sends
// more is not sending a page.
constexpr std::size_t kMaxImageBytes = std::size_t{1} << 30;
// The most bytes asked of each sane_read; the buffer is reused for every read of one frame.
constexpr std::size_t kReadChunk = 256 * 1024;

ReadStop stopped(const std::string& what, SANE_Status status) {
  return ReadStop{status, ServiceError{what + ": " + status_text(status)}};
}

std::optional<FrameKind> kind_of(SANE_Frame format) {
  switch (format) {
    case SANE_FRAME_GRAY:
      return FrameKind::gray;
    case SANE_FRAME_RGB:
      return FrameKind::rgb;
    case SANE_FRAME_RED:
      return FrameKind::red;
    case SANE_FRAME_GREEN:
      return FrameKind::green;
    case SANE_FRAME_BLUE:
      return FrameKind::blue;
    default:
      return std::nullopt;
  }
}

// The bytes a page will take: a frame times the passes it needs; 0 when
// the scanner does not know its length (a feeder that measures the sheet).
std::uint64_t expected_bytes(const SANE_Parameters& parameters) {
  if (parameters.lines <= 0 || parameters.bytes_per_line <= 0) return 0;
  const std::uint64_t frame = static_cast<std::uint64_t>(parameters.lines) *
                              static_cast<std::uint64_t>(parameters.bytes_per_line);
  const bool three_pass = parameters.format == SANE_FRAME_RED ||
                          parameters.format == SANE_FRAME_GREEN ||
                          parameters.format == SANE_FRAME_BLUE;
  // A red frame of 3300 lines at 7650 bytes each gives 3 × 25,245,000 bytes, so progress measures
  // the whole page.
  return three_pass ? frame * 3 : frame;
}

std::variant<ScanFrame, ReadStop> read_frame(SANE_Handle handle, std::uint64_t& total,
                                             std::uint64_t expected, const ReadProgress& progress) {
  SANE_Parameters parameters{};
  SANE_Status status = sane_get_parameters(handle, &parameters);
  if (status != SANE_STATUS_GOOD) return stopped("sane_get_parameters", status);
  auto kind = kind_of(parameters.format);
  if (!kind) return ReadStop{SANE_STATUS_UNSUPPORTED, ServiceError{"unsupported frame format"}};
  ScanFrame frame{
      *kind, parameters.depth, parameters.bytes_per_line, parameters.pixels_per_line, {}};
  if (parameters.lines > 0 && parameters.bytes_per_line > 0) {
    // The reservation is capped at kMaxImageBytes, so a wrong line count cannot reserve more than
    // the read would accept.
    frame.data.reserve(
        std::min(kMaxImageBytes, static_cast<std::size_t>(parameters.lines) *
                                     static_cast<std::size_t>(parameters.bytes_per_line)));
  }
  std::vector<SANE_Byte> buffer(kReadChunk);
  for (;;) {
    // The callback is asked before every read, so a stop takes effect within one chunk;
    // sane_cancel ends the scan on the scanner's side.
    if (!progress(total, expected)) {
      sane_cancel(handle);
      return stopped("sane_read", SANE_STATUS_CANCELLED);
    }
    SANE_Int length = 0;
    status = sane_read(handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
    if (status == SANE_STATUS_EOF) break;
    if (status != SANE_STATUS_GOOD) return stopped("sane_read", status);
    // total counts every frame of the page, so the cap covers all three passes together.
    total += static_cast<std::uint64_t>(length);
    if (total > kMaxImageBytes) {
      return ReadStop{SANE_STATUS_NO_MEM, ServiceError{"the scan is too large"}};
    }
    frame.data.insert(frame.data.end(), buffer.begin(), buffer.begin() + length);
  }
  return frame;
}

}  // namespace

std::variant<std::vector<ScanFrame>, ReadStop> read_page_frames(SANE_Handle handle,
                                                                const ReadProgress& progress) {
  std::vector<ScanFrame> frames;
  std::uint64_t total = 0;
  std::uint64_t expected = 0;
  for (;;) {
    SANE_Status status = sane_start(handle);
    if (status != SANE_STATUS_GOOD) return stopped("sane_start", status);
    SANE_Parameters parameters{};
    // This call's status is not checked because read_frame fetches the parameters again and fails
    // on error; these are used only for the expected size and last_frame.
    sane_get_parameters(handle, &parameters);
    if (frames.empty()) expected = expected_bytes(parameters);
    auto frame = read_frame(handle, total, expected, progress);
    if (auto* stop = std::get_if<ReadStop>(&frame)) return std::move(*stop);
    frames.push_back(std::move(std::get<ScanFrame>(frame)));
    // The three-frame limit ends the page even if the scanner never sets last_frame.
    if (parameters.last_frame || frames.size() >= 3) break;
  }
  // A final call with read equal to expected reports completion; its answer is ignored.
  progress(total, total);
  return frames;
}

}  // namespace printing::sane
