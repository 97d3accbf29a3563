#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pdf/image_rows.h"
#include "pdf/page_record.h"

namespace pdf {

// A tone curve applied to every channel of every sample.
using ToneCurve = std::array<std::uint8_t, 256>;

// The curve that turns a scanned page's paper, with its grain, into plain
// white and stretches the tones below it to keep their contrast. A lossy
// encoder spends most of a scanned text page's bytes on the grain of the
// paper, which nobody wants kept. Gives nothing for a page that is not
// mostly light paper (a photograph, a dark page), which stays as scanned.
std::optional<ToneCurve> paper_white_curve(const PageRecord& record, ImageKind kind);

}  // namespace pdf
