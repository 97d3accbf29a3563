/*
 * Checks that take_pixels moves an RGBA image into a page record. A page whose every pixel has
 * equal red, green and blue becomes grey; one differing pixel makes the whole page RGB. In both
 * layouts the alpha channel is dropped and the other samples stay unchanged. The test also checks
 * that luma_of on the page gives the same picture as to_luma on the original.
 */
#include "pdf/tools/page_pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/luma.h"

namespace {

// Builds an opaque image whose red sample for pixel index i is (i*37 + i/width) mod 256. For
// example, width 31 and i = 40 give (1480 + 1) mod 256 = 201. In grey mode green and blue repeat
// that value; otherwise they are 3v truncated to a byte and 255 - v.
imaging::RgbaImage picture(std::uint32_t width, std::uint32_t height, bool grey) {
  imaging::RgbaImage image{width, height,
                           std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  for (std::size_t i = 0; i < std::size_t{width} * height; ++i) {
    const auto v = static_cast<std::uint8_t>((i * 37 + i / width) % 256);
    image.pixels[4 * i] = v;
    image.pixels[4 * i + 1] = grey ? v : static_cast<std::uint8_t>(v * 3);
    image.pixels[4 * i + 2] = grey ? v : static_cast<std::uint8_t>(255 - v);
    image.pixels[4 * i + 3] = 255;
  }
  return image;
}

TEST(TakePixels, GreyStaysGreyAndColourDropsOnlyAlpha) {
  struct Case {
    bool grey;
    bool last_pixel_tinted;  // one coloured pixel makes the whole page colour
    pdf::PixelLayout layout;
  };
  for (const Case c :
       {Case{true, false, pdf::PixelLayout::kGray}, Case{true, true, pdf::PixelLayout::kRgb},
        Case{false, false, pdf::PixelLayout::kRgb}}) {
    auto image = picture(31, 170, c.grey);  // more rows than one band of luma
    // size - 2 is the blue sample of the last pixel, since alpha is last. Flipping its low bit
    // leaves that single pixel no longer grey.
    if (c.last_pixel_tinted) image.pixels[image.pixels.size() - 2] ^= 1;
    // The copy is taken before the move so the source samples are still there to compare against.
    const imaging::RgbaImage original = image;
    pdf::PageRecord page;
    pdf_tool::take_pixels(std::move(image), page);
    ASSERT_TRUE(pdf::is_usable(page));
    EXPECT_EQ(page.layout, c.layout);
    EXPECT_EQ(page.width, 31u);
    EXPECT_EQ(page.height, 170u);
    const std::size_t channels = pdf::bytes_per_pixel(page.layout);
    for (std::size_t i = 0; i < std::size_t{page.width} * page.height; ++i) {
      for (std::size_t k = 0; k < channels; ++k) {
        // With the grey layout there is one channel, compared with the red sample. With RGB it is
        // the first three samples, skipping alpha at 4i+3.
        ASSERT_EQ((*page.pixels)[channels * i + k], original.pixels[4 * i + k]) << i;
      }
    }
    // Recognition sees the same grey picture as it would from the original.
    EXPECT_EQ(pdf_tool::luma_of(page).pixels, imaging::to_luma(original)->pixels);
  }
}

}  // namespace
