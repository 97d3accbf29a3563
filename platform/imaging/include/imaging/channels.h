#pragma once

#include <optional>

#include "imaging/image.h"
#include "imaging/view.h"

namespace imaging {

// Whether every pixel is a shade of grey (red, green and blue equal; alpha
// is ignored). A gray view always is; a view whose buffer does not match
// its size is not.
bool is_gray(const ImageView& image);

// The picture without its alpha channel (not blended onto anything). Gives
// nothing when the view's buffer does not match its size.
std::optional<RgbImage> to_rgb(const ImageView& image);

}  // namespace imaging
