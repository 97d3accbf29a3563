#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

// Turns the frames a scanner delivered into one binary PNM file (P4, P5 or
// P6), which the image decoder reads.
namespace printing {

enum class FrameKind { gray, rgb, red, green, blue };

struct ScanFrame {
  FrameKind kind = FrameKind::gray;
  int depth = 8;  // bits per sample: 1, 8 or 16
  int bytes_per_line = 0;
  int pixels_per_line = 0;
  std::vector<std::uint8_t> data;  // whole lines; 16-bit samples in host order
};

// Encodes one gray or RGB frame, or three single-colour frames of equal
// size. Gray at depth 1 becomes P4 (1 is black, as the scanner sends it);
// gray at 8 or 16 bits P5; colour P6 (16-bit samples written big-endian);
// colour at depth 1 is widened to 8 bits. A trailing partial line is
// dropped.
std::expected<std::vector<std::uint8_t>, std::string> encode_pnm(
    const std::vector<ScanFrame>& frames);

}  // namespace printing
