#pragma once

#include <optional>

#include "imaging/image.h"
#include "imaging/view.h"

namespace imaging {

// Rec. 709 luma of the stored 8-bit values, rounded to nearest; alpha is
// ignored. Gray input is copied as it is. Gives nothing when the view's
// buffer does not match its size.
std::optional<GrayImage> to_luma(const ImageView& image);

}  // namespace imaging
