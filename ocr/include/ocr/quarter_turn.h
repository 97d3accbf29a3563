#pragma once

#include "imaging/image.h"

namespace ocr {

// Returns the picture turned clockwise by `quarters` quarter turns (taken
// modulo 4), pixel for pixel: an odd count swaps width and height.
imaging::GrayImage turn_clockwise(const imaging::GrayImage& picture, int quarters);

}  // namespace ocr
