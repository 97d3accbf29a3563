// Size limits hold before anything is allocated for the picture: a forged
// header in a tiny file must not reserve the memory it announces.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "imaging/decode.h"
#include "picture_files.h"

namespace {

// The largest single allocation through operator new since the last reset;
// the decoder's picture buffer is one.
std::atomic<std::size_t> largest_allocation{0};

}  // namespace

// GCC cannot tell that these replace the global pair, and warns that free
// does not match new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  std::size_t seen = largest_allocation.load(std::memory_order_relaxed);
  while (size > seen && !largest_allocation.compare_exchange_weak(seen, size)) {
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace imaging {
namespace {

using testing::Bytes;

Bytes jpeg_declaring(std::uint16_t width, std::uint16_t height, testing::JpegSpec spec = {}) {
  spec.input = JCS_GRAYSCALE;
  spec.pixel = {128};
  Bytes jpeg = testing::jpeg_file(spec);
  testing::set_jpeg_size(jpeg, width, height);
  return jpeg;
}

Bytes pnm(const std::string& text) { return testing::bytes(text); }

constexpr std::size_t kSmall = std::size_t{1} << 20;

TEST(DecodeLimits, RefusesForgedSizesWithoutReservingThem) {
  struct Case {
    const char* name;
    Bytes input;
    DecodeError::Kind kind;
  };
  const Case cases[] = {
      {"png 16384 x 16384", testing::png_header_only(16384, 16384, 88),
       DecodeError::Kind::kTooLarge},
      {"png side over 20000", testing::png_header_only(20001, 1, 88), DecodeError::Kind::kTooLarge},
      {"png over 200 million pixels", testing::png_header_only(20000, 10001, 88),
       DecodeError::Kind::kTooLarge},
      {"jpeg 16000 x 16000", jpeg_declaring(16000, 16000), DecodeError::Kind::kTooLarge},
      {"jpeg side over 20000", jpeg_declaring(20001, 8), DecodeError::Kind::kTooLarge},
      {"pnm over 200 million pixels", pnm("P5 14142 14143 255\n"), DecodeError::Kind::kTooLarge},
      {"pnm side far too large", pnm("P6 99999999999999999999 1 255\n"),
       DecodeError::Kind::kTooLarge},
      // Within the limits, but the file holds far too little data.
      {"png 10000 x 10000 in a few bytes", testing::png_header_only(10000, 10000, 88),
       DecodeError::Kind::kCorrupt},
      {"jpeg 10000 x 10000 in a few bytes", jpeg_declaring(10000, 10000),
       DecodeError::Kind::kCorrupt},
      // Arithmetic coding decodes zeros once its data runs out, without a
      // warning: a page of grey unless the size is checked against the data.
      {"arithmetic jpeg 20000 x 10000 in a few bytes",
       jpeg_declaring(20000, 10000, {.arithmetic = true}), DecodeError::Kind::kCorrupt},
      {"arithmetic progressive jpeg 20000 x 10000 in a few bytes",
       jpeg_declaring(20000, 10000, {.progressive = true, .arithmetic = true}),
       DecodeError::Kind::kCorrupt},
      {"pnm 10000 x 10000 in a few bytes", pnm("P6 10000 10000 255\n\x01\x02\x03"),
       DecodeError::Kind::kCorrupt},
  };
  for (const Case& c : cases) {
    ASSERT_LT(c.input.size(), 1000u) << c.name;
    largest_allocation = 0;
    auto image = decode(c.input);
    const std::size_t largest = largest_allocation;
    ASSERT_FALSE(image.has_value()) << c.name;
    EXPECT_EQ(image.error().kind, c.kind) << c.name;
    EXPECT_LT(largest, kSmall) << c.name;
  }
}

TEST(DecodeLimits, AcceptsPicturesAtTheLimit) {
  const Bytes wide_png = testing::png_file(
      {.width = kMaxDecodeSide, .color_type = 0, .rows = Bytes(kMaxDecodeSide, 7)});
  Bytes tall_pnm = pnm("P5 1 20000 255\n");
  tall_pnm.resize(tall_pnm.size() + kMaxDecodeSide, 7);
  for (const Bytes& input : {wide_png, tall_pnm}) {
    auto image = decode(input);
    ASSERT_TRUE(image.has_value()) << image.error().message;
    EXPECT_EQ(std::uint64_t{image->width} * image->height, kMaxDecodeSide);
  }
}

}  // namespace
}  // namespace imaging
