#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "thumbnail/generate.h"

namespace thumbnail::testing {

// Writes bytes to a file, replacing it; returns whether all were written.
bool write_file(const std::filesystem::path& path, const QByteArray& bytes);

// An A4 portrait PDF of `pages` pages whose upper half is black; each page
// also carries some lines of text when `with_text` is set.
void write_pdf(const std::filesystem::path& path, int pages, bool with_text = false);

// A PDF written byte by byte around one page with the given media box and
// content stream, with a correct cross-reference table.
QByteArray hand_made_pdf(const std::string& media_box, const QByteArray& content);

// An A4 PDF whose one page shows one image: `image` is the image's
// dictionary entries (size, colour space, filter) and `data` its stream.
QByteArray pdf_with_image(const QByteArray& image, const QByteArray& data);

// A picture whose left half is red and right half blue.
QImage halves(int width, int height);

// A JPEG of `image` carrying an EXIF orientation tag (1 to 8).
QByteArray jpeg_with_orientation(const QImage& image, std::uint16_t orientation);

// The colour of one pixel of a picture.
QColor pixel(const Picture& picture, std::uint32_t x, std::uint32_t y);

// Runs generate on its own thread and waits for it up to a generous
// deadline; `finished` is false when it never returned.
struct Attempt {
  bool finished = false;
  std::optional<Picture> picture;
};
Attempt generate_within(const std::filesystem::path& path, Category category, std::uint32_t size,
                        std::chrono::seconds deadline = std::chrono::seconds(90));

}  // namespace thumbnail::testing
