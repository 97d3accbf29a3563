#include <sane/saneopts.h>

#include <algorithm>

#include "printing/pnm.h"
#include "printing/scan_choices.h"
#include "sane_calls.h"
#include "sane_options.h"

namespace printing::sane {
namespace {

// More than an A3 page at 600 dpi in 16-bit colour; a scanner that sends
// more is not sending a page.
constexpr std::size_t kMaxImageBytes = std::size_t{1} << 30;
constexpr std::size_t kReadChunk = 256 * 1024;

ServiceError failed(const std::string& what, SANE_Status status) {
  return ServiceError{what + ": " + status_text(status)};
}

struct OpenDevice {
  SANE_Handle handle = nullptr;
  ~OpenDevice() {
    if (!handle) return;
    sane_cancel(handle);
    sane_close(handle);
  }
};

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

Status apply(SANE_Handle handle, const ScanSettings& settings) {
  bool feeder = settings.source != ScanSource::flatbed;
  auto source = set_choice(
      handle, SANE_NAME_SCAN_SOURCE,
      [&](const auto& offered) { return pick_source(settings.source, offered); }, feeder);
  if (!source) return source;
  auto mode = set_choice(
      handle, SANE_NAME_SCAN_MODE,
      [&](const auto& offered) { return pick_mode(settings.colour, offered); }, false);
  if (!mode) return mode;
  return set_resolution(handle, settings.resolution);
}

Result<ScanFrame> read_frame(SANE_Handle handle, std::size_t& total) {
  SANE_Parameters parameters{};
  SANE_Status status = sane_get_parameters(handle, &parameters);
  if (status != SANE_STATUS_GOOD) return std::unexpected(failed("sane_get_parameters", status));
  auto kind = kind_of(parameters.format);
  if (!kind) return std::unexpected(ServiceError{"unsupported frame format"});
  ScanFrame frame{
      *kind, parameters.depth, parameters.bytes_per_line, parameters.pixels_per_line, {}};
  if (parameters.lines > 0 && parameters.bytes_per_line > 0) {
    frame.data.reserve(
        std::min(kMaxImageBytes, static_cast<std::size_t>(parameters.lines) *
                                     static_cast<std::size_t>(parameters.bytes_per_line)));
  }
  std::vector<SANE_Byte> buffer(kReadChunk);
  for (;;) {
    SANE_Int length = 0;
    status = sane_read(handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
    if (status == SANE_STATUS_EOF) break;
    if (status != SANE_STATUS_GOOD) return std::unexpected(failed("sane_read", status));
    total += static_cast<std::size_t>(length);
    if (total > kMaxImageBytes) return std::unexpected(ServiceError{"the scan is too large"});
    frame.data.insert(frame.data.end(), buffer.begin(), buffer.begin() + length);
  }
  return frame;
}

// Colour scanners send one frame; three-pass scanners send red, green and
// blue, each after its own sane_start.
Result<std::vector<ScanFrame>> read_frames(SANE_Handle handle) {
  std::vector<ScanFrame> frames;
  std::size_t total = 0;
  for (;;) {
    SANE_Status status = sane_start(handle);
    if (status != SANE_STATUS_GOOD) return std::unexpected(failed("sane_start", status));
    SANE_Parameters parameters{};
    sane_get_parameters(handle, &parameters);
    auto frame = read_frame(handle, total);
    if (!frame) return std::unexpected(frame.error());
    frames.push_back(std::move(*frame));
    if (parameters.last_frame || frames.size() >= 3) break;
  }
  return frames;
}

}  // namespace

Result<std::vector<std::uint8_t>> scan_page(const std::string& scanner_id,
                                            const ScanSettings& settings) {
  // libsane reads an empty name as "the first scanner"; Vantry always
  // names the one the user chose.
  if (scanner_id.empty()) return std::unexpected(ServiceError{"no scanner chosen"});
  Session session;
  if (session.status() != SANE_STATUS_GOOD) {
    return std::unexpected(failed("sane_init", session.status()));
  }
  OpenDevice device;
  SANE_Status status = sane_open(scanner_id.c_str(), &device.handle);
  if (status != SANE_STATUS_GOOD) {
    device.handle = nullptr;
    return std::unexpected(failed("sane_open " + scanner_id, status));
  }
  if (auto applied = apply(device.handle, settings); !applied)
    return std::unexpected(applied.error());
  auto frames = read_frames(device.handle);
  if (!frames) return std::unexpected(frames.error());
  auto encoded = encode_pnm(*frames);
  if (!encoded) return std::unexpected(ServiceError{encoded.error()});
  return std::move(*encoded);
}

}  // namespace printing::sane
