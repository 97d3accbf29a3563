#pragma once

#include <QIODevice>
#include <QImage>
#include <chrono>
#include <cstdint>

namespace thumbnail::detail {

using Deadline = std::chrono::steady_clock::time_point;

// Each renderer reads an open regular file and returns its first page as a
// picture no larger than about `size` x `size`, or a null image.

// The first page of a PDF, carrying the page count as its text "pages";
// rendering gives up at the deadline.
QImage render_pdf(QIODevice& file, std::uint32_t size, Deadline deadline);
// An image file, upright as its EXIF orientation says, decoded at the
// reduced size where the format allows it.
QImage render_image(QIODevice& file, std::uint32_t size);
// Plain text drawn as a printed page.
QImage render_text(QIODevice& file, std::uint32_t size);

}  // namespace thumbnail::detail
