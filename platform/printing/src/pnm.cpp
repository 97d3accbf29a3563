/*
 * Encodes the frames a scanner gave for one page as a binary PNM image: P4 for 1-bit gray, P5 for
 * other gray, P6 for colour. encode_pnm sends a single gray or RGB frame to encode_single and
 * exactly three frames to encode_three, which interleaves separate red, green and blue planes
 * pixel by pixel. problem_with checks every frame first. Samples go through put_sample, which
 * widens 1-bit samples to 0 or 255 and writes 16-bit samples most significant byte first.
 */
#include "printing/pnm.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

namespace printing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Encoded = std::expected<Bytes, std::string>;

int channels_of(FrameKind kind) { return kind == FrameKind::rgb ? 3 : 1; }

// Whole lines only: a scanner may stop in the middle of one.
int lines_of(const ScanFrame& frame) {
  // The division drops a trailing partial line: 1000 bytes at 300 per line are 3 lines.
  return frame.bytes_per_line > 0 ? static_cast<int>(frame.data.size() / frame.bytes_per_line) : 0;
}

Bytes header(const char* magic, int width, int height, int depth) {
  std::string text =
      std::string(magic) + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
  // A depth-1 (P4) header has no maximum-value line; P5 and P6 get 255 or 65535.
  if (depth != 1) text += (depth == 16 ? "65535\n" : "255\n");
  return Bytes(text.begin(), text.end());
}

// One sample of a line, widened to the output depth (16 bits stay 16).
void put_sample(Bytes& out, const std::uint8_t* line, int index, int depth) {
  if (depth == 1) {
    // Bits are packed most significant first, so sample 10 is bit 5 of byte 1.
    bool set = (line[index / 8] >> (7 - index % 8)) & 1;
    out.push_back(set ? 255 : 0);
  } else if (depth == 8) {
    out.push_back(line[index]);
  } else {
    const std::uint8_t* sample = line + 2 * index;
    // The frame's 16-bit samples are read in native byte order and written most significant byte
    // first, as 16-bit PNM stores them.
    bool little = std::endian::native == std::endian::little;
    out.push_back(little ? sample[1] : sample[0]);
    out.push_back(little ? sample[0] : sample[1]);
  }
}

// Returns what makes a frame unusable, if anything.
std::optional<std::string> problem_with(const ScanFrame& frame) {
  if (frame.depth != 1 && frame.depth != 8 && frame.depth != 16) {
    return "unsupported sample depth " + std::to_string(frame.depth);
  }
  // Bits for one line, rounded up to bytes and computed in long: 100 RGB pixels at 16 bits need
  // 600 bytes, and 10 gray pixels at 1 bit need 2.
  long needed =
      (static_cast<long>(frame.pixels_per_line) * channels_of(frame.kind) * frame.depth + 7) / 8;
  if (frame.pixels_per_line <= 0 || frame.bytes_per_line < needed) {
    return "inconsistent line size";
  }
  if (lines_of(frame) == 0) return "the scanner delivered no image lines";
  return std::nullopt;
}

Encoded encode_single(const ScanFrame& frame) {
  if (auto problem = problem_with(frame)) return std::unexpected(*problem);
  int width = frame.pixels_per_line;
  int height = lines_of(frame);
  bool gray = frame.kind != FrameKind::rgb;
  // P4 packs bits the same way the scanner does, so each line's pixel bytes are copied unchanged
  // and any padding past `row` is dropped.
  if (gray && frame.depth == 1) {
    Bytes out = header("P4", width, height, 1);
    int row = (width + 7) / 8;
    for (int y = 0; y < height; ++y) {
      auto line = frame.data.begin() + static_cast<long>(y) * frame.bytes_per_line;
      out.insert(out.end(), line, line + row);
    }
    return out;
  }
  // 1-bit colour is widened to 8 bits, as P6 has no 1-bit form.
  int out_depth = frame.depth == 16 ? 16 : 8;
  Bytes out = header(gray ? "P5" : "P6", width, height, out_depth);
  int samples = width * channels_of(frame.kind);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = frame.data.data() + static_cast<long>(y) * frame.bytes_per_line;
    for (int i = 0; i < samples; ++i) put_sample(out, line, i, frame.depth);
  }
  return out;
}

// Three-pass scanners send red, green and blue as separate frames.
Encoded encode_three(const std::vector<ScanFrame>& frames) {
  const ScanFrame* planes[3] = {nullptr, nullptr, nullptr};
  for (const auto& frame : frames) {
    // Any kind other than red or green lands in slot 2. Gray, RGB and a colour seen twice are
    // refused, so three accepted frames fill all three slots.
    int slot = frame.kind == FrameKind::red ? 0 : frame.kind == FrameKind::green ? 1 : 2;
    if (frame.kind == FrameKind::gray || frame.kind == FrameKind::rgb || planes[slot]) {
      return std::unexpected("unexpected frame sequence");
    }
    if (auto problem = problem_with(frame)) return std::unexpected(*problem);
    planes[slot] = &frame;
  }
  const ScanFrame& first = *planes[0];
  int width = first.pixels_per_line;
  // The shortest plane sets the height, and lines only some planes have are dropped.
  int height = std::min({lines_of(*planes[0]), lines_of(*planes[1]), lines_of(*planes[2])});
  for (const ScanFrame* plane : planes) {
    if (plane->pixels_per_line != width || plane->depth != first.depth) {
      return std::unexpected("colour frames differ in size");
    }
  }
  int out_depth = first.depth == 16 ? 16 : 8;
  Bytes out = header("P6", width, height, out_depth);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (const ScanFrame* plane : planes) {
        // Each plane is stepped by its own bytes_per_line, so the planes may be padded
        // differently.
        put_sample(out, plane->data.data() + static_cast<long>(y) * plane->bytes_per_line, x,
                   plane->depth);
      }
    }
  }
  return out;
}

}  // namespace

Encoded encode_pnm(const std::vector<ScanFrame>& frames) {
  if (frames.size() == 1 &&
      (frames[0].kind == FrameKind::gray || frames[0].kind == FrameKind::rgb)) {
    return encode_single(frames[0]);
  }
  // Any three frames go to encode_three, which checks their kinds.
  if (frames.size() == 3) return encode_three(frames);
  return std::unexpected("unexpected frame sequence");
}

}  // namespace printing
