#pragma once

#include <cstdint>

#include "pdf/page_record.h"

namespace pdf_bench {

// A synthetic A4 scan at `dpi` that compresses like a real one: off-white
// paper with scanner noise on every pixel, lines of dark text strokes, and
// a photo block of smooth colour with stronger noise. Different seeds give
// different pages.
pdf::PageRecord make_scan_page(std::uint32_t dpi, std::uint32_t seed, pdf::PixelLayout layout);

}  // namespace pdf_bench
