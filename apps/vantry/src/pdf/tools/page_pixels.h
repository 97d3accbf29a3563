#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/view.h"
#include "pdf/page_record.h"

namespace pdf_tool {

// Turns a decoded picture into the smallest form the writer takes without
// loss: one grey channel when every pixel has red = green = blue, else RGB.
// The RGBA buffer is let go of as soon as the copy is made, so a page holds
// a third (grey) or three quarters (colour) of its decoded size. Sets the
// record's pixels, width, height and layout.
void take_pixels(imaging::RgbaImage&& image, pdf::PageRecord& page);

// Decodes a picture file into the record as take_pixels leaves it; a file
// of 8-bit grey is decoded straight to grey. Gives the reason it could not.
std::expected<void, std::string> decode_pixels(std::span<const std::uint8_t> encoded,
                                               pdf::PageRecord& page);

// The Rec. 709 luma of a page's pixels, rounded as imaging::to_luma rounds,
// so that a grey picture made from an RGB page is recognised exactly as its
// RGBA original would be.
imaging::GrayImage luma_of(const pdf::PageRecord& page);

}  // namespace pdf_tool
