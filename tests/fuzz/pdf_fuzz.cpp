// libFuzzer target for the PDF writer: page records of any size and layout
// (usable or not), words with any box, angle and text, and a page text
// instead of words, always give one whole file.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "pdf/writer.h"

namespace {

// Any double at all, infinities and NaN included, or an ordinary value.
double take_number(FuzzedDataProvider& in) {
  // bit_cast of a random 64-bit integer can give any double bit pattern, among them NaN, the
  // infinities, subnormals and negative zero.
  if (in.ConsumeBool()) return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
  return in.ConsumeFloatingPointInRange(-5000.0, 5000.0);
}

pdf::PageRecord take_record(FuzzedDataProvider& in) {
  pdf::PageRecord record;
  // Zero widths and heights are allowed as well as sizes up to 48.
  record.width = in.ConsumeIntegralInRange<std::uint32_t>(0, 48);
  record.height = in.ConsumeIntegralInRange<std::uint32_t>(0, 48);
  constexpr pdf::PixelLayout kLayouts[] = {pdf::PixelLayout::kRgb, pdf::PixelLayout::kRgba,
                                           pdf::PixelLayout::kGray};
  record.layout = kLayouts[in.ConsumeIntegralInRange(0, 2)];
  record.dpi = take_number(in);
  // The byte count a record of this size and layout needs.
  std::size_t bytes = record.width * record.height * pdf::bytes_per_pixel(record.layout);
  // One time in sixteen, that count is swapped for 0..64 bytes whatever the dimensions, so the
  // pixels need not match the layout.
  if (in.ConsumeIntegralInRange(0, 15) == 0) bytes = in.ConsumeIntegralInRange<std::size_t>(0, 64);
  // One time in sixteen, no pixels are attached at all.
  if (in.ConsumeIntegralInRange(0, 15) != 0) {
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(bytes);
    const auto pattern = in.ConsumeBytes<std::uint8_t>(16);
    // If the input has run out, the pattern is empty and the buffer keeps the zeros the vector was
    // made with.
    for (std::size_t i = 0; i < bytes && !pattern.empty(); ++i)
      (*pixels)[i] = pattern[i % pattern.size()];
    record.pixels = std::move(pixels);
  }
  if (in.ConsumeBool()) record.text = in.ConsumeRandomLengthString(256);
  for (int i = in.ConsumeIntegralInRange(0, 6); i > 0; --i) {
    pdf::PageWord word;
    word.text = in.ConsumeRandomLengthString(48);
    word.left = take_number(in);
    word.top = take_number(in);
    word.width = take_number(in);
    word.height = take_number(in);
    // Line numbers only 0..2, so several words share a line.
    word.line = in.ConsumeIntegralInRange<std::uint32_t>(0, 2);
    record.words.push_back(std::move(word));
  }
  record.text_angle_degrees = take_number(in);
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<pdf::PageRecord> records;
  // One to three records go into each document.
  for (int i = in.ConsumeIntegralInRange(1, 3); i > 0; --i) records.push_back(take_record(in));
  constexpr pdf::Quality kQualities[] = {pdf::Quality::kSmall, pdf::Quality::kStandard,
                                         pdf::Quality::kLossless};
  const auto file = pdf::build_document(
      records,
      pdf::BuildOptions{.threads = 1, .quality = kQualities[in.ConsumeIntegralInRange(0, 2)]});
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  // Only the header and the trailer are checked, and any other result aborts the run as a crash.
  if (!text.starts_with("%PDF-1.7\n") || !text.ends_with("%%EOF\n")) __builtin_trap();
  return 0;
}
