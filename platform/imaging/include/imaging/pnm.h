#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/image.h"

namespace imaging {

// Binary portable pixmaps, 8 bits a sample: P5 for gray, P6 for RGB. Give
// nothing for an empty picture or a buffer that does not match its size.
std::optional<std::vector<std::uint8_t>> encode_pnm(const GrayImage& image);
std::optional<std::vector<std::uint8_t>> encode_pnm(const RgbImage& image);

}  // namespace imaging
