// A page exported as an image file: a real PNG (grey as grey, colour as
// RGB, never alpha), a portable pixmap only when the name asks for one.
#include "scanning/page_file.h"

#include <png.h>

#include <string>

#include <gtest/gtest.h>

namespace vantry::scanning {
namespace {

// A 3 x 2 page from RGB triples, held as `format`: RGBA with an alpha that
// varies, RGB as given, or grey from the red of each (for grey triples).
PagePicture page_of(const std::vector<std::uint8_t>& rgb,
                    imaging::PixelFormat format = imaging::PixelFormat::kRgba8) {
  // Packs the triples into the held format. For grey only the first byte of each triple is kept,
  // so callers pass grey triples.
  std::vector<std::uint8_t> held;
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    if (format == imaging::PixelFormat::kGray8) {
      held.push_back(rgb[i]);
    } else if (format == imaging::PixelFormat::kRgb8) {
      held.insert(held.end(), {rgb[i], rgb[i + 1], rgb[i + 2]});
    } else {
      // i steps by 3, so alpha runs 0, 21, 42 and so on. It varies so that any alpha leaking into
      // the output would show.
      held.insert(held.end(), {rgb[i], rgb[i + 1], rgb[i + 2], static_cast<std::uint8_t>(i * 7)});
    }
  }
  // The page is always 3 x 2, so rgb must hold 18 bytes for it to be complete.
  return {std::make_shared<const std::vector<std::uint8_t>>(std::move(held)), format, 3, 2};
}

const std::vector<std::uint8_t> kGreyRgb = {0,   0,   0,   40,  40,  40,  90,  90,  90,
                                            128, 128, 128, 200, 200, 200, 255, 255, 255};
// Pure red, green and blue make this a colour page, while its black, 40-grey and white pixels show
// greys kept inside a colour page.
const std::vector<std::uint8_t> kColourRgb = {0, 0,   0, 40, 40, 40,  255, 0,   0,
                                              0, 255, 0, 0,  0,  255, 255, 255, 255};

// Reads a PNG with libpng, an independent decoder: its stored format and
// its pixels in that format.
struct Decoded {
  // A failed read leaves this default with no pixels, so comparisons with PNG_FORMAT_GRAY or
  // PNG_FORMAT_RGB fail.
  png_uint_32 format = 0xffff;
  std::vector<std::uint8_t> pixels;
};
Decoded read_png(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  // image.format is left as read from the file, so both the size and the pixels use the stored
  // format. A row stride of 0 asks libpng for packed rows.
  Decoded decoded{image.format, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) return {};
  return decoded;
}

std::string text_of(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(PageFile, TheNameDecidesOnlyBetweenPngAndPortablePixmaps) {
  // Only .ppm and .pgm, in either case, select a pixmap. Other extensions, no extension, and a
  // name that is only ".pgm" all give PNG.
  const std::pair<const char*, PageFileType> cases[] = {
      {"/tmp/receipt.png", PageFileType::kPng}, {"/tmp/receipt", PageFileType::kPng},
      {"/tmp/receipt.jpg", PageFileType::kPng}, {"/tmp/receipt.ppm", PageFileType::kPpm},
      {"/tmp/receipt.PPM", PageFileType::kPpm}, {"/tmp/receipt.pgm", PageFileType::kPgm},
      {"/tmp/.pgm", PageFileType::kPng},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(page_file_type(path), type) << path;
}

TEST(PageFile, APngHoldsGreyAsGreyAndColourAsRgbWithoutAlpha) {
  using imaging::PixelFormat;
  const struct {
    const char* name;
    const std::vector<std::uint8_t>& rgb;
    PixelFormat held_as;
    png_uint_32 format;
    std::vector<std::uint8_t> pixels;
  } cases[] = {
      {"grey held as RGBA",
       kGreyRgb,
       PixelFormat::kRgba8,
       PNG_FORMAT_GRAY,
       {0, 40, 90, 128, 200, 255}},
      {"grey held as RGB",
       kGreyRgb,
       PixelFormat::kRgb8,
       PNG_FORMAT_GRAY,
       {0, 40, 90, 128, 200, 255}},
      {"grey held as grey",
       kGreyRgb,
       PixelFormat::kGray8,
       PNG_FORMAT_GRAY,
       {0, 40, 90, 128, 200, 255}},
      {"colour held as RGBA", kColourRgb, PixelFormat::kRgba8, PNG_FORMAT_RGB, kColourRgb},
      {"colour held as RGB", kColourRgb, PixelFormat::kRgb8, PNG_FORMAT_RGB, kColourRgb},
  };
  for (const auto& c : cases) {
    // Each case is encoded and then decoded again. The stored format must be grey or RGB as the
    // pixels allow, with the alpha dropped.
    const auto bytes = encode_page_file(page_of(c.rgb, c.held_as), PageFileType::kPng);
    ASSERT_TRUE(bytes.has_value()) << c.name;
    const Decoded decoded = read_png(*bytes);
    EXPECT_EQ(decoded.format, c.format) << c.name;
    EXPECT_EQ(decoded.pixels, c.pixels) << c.name;
  }
}

TEST(PageFile, PortablePixmapsAreWrittenWhenAskedFor) {
  const auto ppm =
      encode_page_file(page_of(kColourRgb, imaging::PixelFormat::kRgb8), PageFileType::kPpm);
  ASSERT_TRUE(ppm.has_value());
  // The header is 11 bytes (type, width and height, maximum value), and the raw bytes follow it.
  EXPECT_EQ(text_of(*ppm, 11), "P6\n3 2\n255\n");
  EXPECT_EQ(std::vector<std::uint8_t>(ppm->begin() + 11, ppm->end()), kColourRgb);

  const auto grey =
      encode_page_file(page_of(kGreyRgb, imaging::PixelFormat::kGray8), PageFileType::kPgm);
  ASSERT_TRUE(grey.has_value());
  EXPECT_EQ(text_of(*grey, 11), "P5\n3 2\n255\n");
  EXPECT_EQ(std::vector<std::uint8_t>(grey->begin() + 11, grey->end()),
            (std::vector<std::uint8_t>{0, 40, 90, 128, 200, 255}));
  // A colour page asked for as grey gives its luma: pure red, green, blue.
  const auto luma = encode_page_file(page_of(kColourRgb), PageFileType::kPgm);
  ASSERT_TRUE(luma.has_value());
  // Pure red, green and blue give 54, 182 and 18, about 0.2126, 0.7152 and 0.0722 of 255. Black,
  // 40 and white keep their values.
  EXPECT_EQ(std::vector<std::uint8_t>(luma->begin() + 11, luma->end()),
            (std::vector<std::uint8_t>{0, 40, 54, 182, 18, 255}));
}

TEST(PageFile, APictureThatDoesNotFillThePageGivesNothing) {
  PagePicture short_page = page_of(kColourRgb);
  // Height 3 needs 9 pixels, but only 6 are held.
  short_page.height = 3;
  PagePicture no_pixels;
  no_pixels.width = 3;
  no_pixels.height = 2;
  // Every file type must refuse both pictures.
  for (const auto type : {PageFileType::kPng, PageFileType::kPpm, PageFileType::kPgm}) {
    EXPECT_FALSE(encode_page_file(short_page, type).has_value());
    EXPECT_FALSE(encode_page_file(no_pixels, type).has_value());
  }
}

}  // namespace
}  // namespace vantry::scanning
