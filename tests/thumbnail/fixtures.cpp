/*
 * Builds the inputs and checks the thumbnail tests share: files on disk, PDFs painted through Qt
 * or assembled object by object, two-colour pictures and JPEGs that carry an EXIF orientation. Raw
 * PDF assembly goes through the byte-level helpers in test_support, with thin wrappers that
 * convert between QByteArray and std::string. pixel reads one colour back out of a generated
 * Picture. generate_within runs thumbnail::generate on a worker thread, so a call that hangs is
 * reported as unfinished instead of stalling the test binary.
 */
#include "fixtures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <future>
#include <thread>

#include "small_files.h"

namespace thumbnail::testing {

bool write_file(const std::filesystem::path& path, const QByteArray& bytes) {
  return test_support::write_file(path, std::string_view(bytes.constData(), bytes.size()));
}

void write_pdf(const std::filesystem::path& path, int pages, bool with_text) {
  QPdfWriter writer(QString::fromStdString(path.string()));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  // At 72 dots per inch one device unit is one point, so the viewport is the A4 page in points and
  // the offsets below are in points.
  writer.setResolution(72);
  QPainter painter(&writer);
  for (int page = 0; page < pages; ++page) {
    if (page > 0) writer.newPage();
    const QRect area = painter.viewport();
    painter.fillRect(QRect(0, 0, area.width(), area.height() / 2), Qt::black);
    if (!with_text) continue;
    painter.setPen(Qt::black);
    for (int line = 0; line < 30; ++line) {
      painter.drawText(
          40, area.height() / 2 + 20 + line * 12,
          QStringLiteral("Page %1, line %2: the quick brown fox jumps over the lazy dog")
              .arg(page + 1)
              .arg(line + 1));
    }
  }
}

namespace {

QByteArray stream_object(const QByteArray& entries, const QByteArray& data) {
  return QByteArray::fromStdString(
      test_support::stream_object(entries.toStdString(), data.toStdString()));
}

QByteArray numbered_pdf(const std::vector<std::string>& objects) {
  return QByteArray::fromStdString(test_support::numbered_pdf(objects));
}

}  // namespace

QByteArray hand_made_pdf(const std::string& media_box, const QByteArray& content) {
  const QByteArray box = QByteArray::fromStdString(media_box);
  // Entries are referred to by their position counted from 1: the catalog points at the second
  // entry, the page list at the third, and the page at the fourth for its content.
  return numbered_pdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox " + box.toStdString() + " /Contents 4 0 R >>",
      stream_object("", content).toStdString(),
  });
}

QByteArray pdf_with_image(const QByteArray& image, const QByteArray& data) {
  // The content stream's cm scales the unit square to 595 by 842, so Do paints the fifth object,
  // named /Im0 in the resources, across the whole page.
  return numbered_pdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R"
      " /Resources << /XObject << /Im0 5 0 R >> >> >>",
      stream_object("", "q 595 0 0 842 0 0 cm /Im0 Do Q").toStdString(),
      stream_object("/Type /XObject /Subtype /Image " + image, data).toStdString(),
  });
}

QImage halves(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, width / 2, height, Qt::red);
  // The right half takes width - width / 2 columns so that odd widths are fully covered: a width
  // of 5 gives 2 red and 3 blue columns.
  painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
  return image;
}

namespace {

// An APP1 segment holding a big-endian TIFF header and one IFD with the
// orientation tag (0x0112, SHORT, one value).
QByteArray exif_segment(std::uint16_t orientation) {
  QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
  tiff += QByteArray("\0\x01", 2);                    // one entry
  tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);  // tag, type SHORT, count 1
  tiff += static_cast<char>(orientation >> 8);
  tiff += static_cast<char>(orientation & 0xff);
  tiff += QByteArray("\0\0", 2);      // value padding
  tiff += QByteArray("\0\0\0\0", 4);  // no next IFD
  const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
  // The length counts its own two bytes but not the marker: 6 bytes of Exif header, 26 of TIFF
  // data and 2 give 34.
  const auto length = static_cast<std::uint16_t>(payload.size() + 2);
  QByteArray segment("\xff\xe1", 2);
  segment += static_cast<char>(length >> 8);
  segment += static_cast<char>(length & 0xff);
  return segment + payload;
}

}  // namespace

QByteArray jpeg_with_orientation(const QImage& image, std::uint16_t orientation) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  // After the start marker and the JFIF segment, where readers look for it.
  qsizetype at = 2;
  // When the segment after the start marker is APP0, its big-endian length at bytes 4 and 5 counts
  // itself, so the segment ends at 4 + length; a length of 16 puts the insertion at 20.
  if (jpeg.size() > 6 && static_cast<unsigned char>(jpeg[3]) == 0xe0) {
    at = 4 + (static_cast<unsigned char>(jpeg[4]) << 8 | static_cast<unsigned char>(jpeg[5]));
  }
  return jpeg.insert(at, exif_segment(orientation));
}

QColor pixel(const Picture& picture, std::uint32_t x, std::uint32_t y) {
  // Pixels are four bytes each, row after row with no padding. Widening y before the
  // multiplication keeps y * width from wrapping in 32 bits.
  const std::uint8_t* at = picture.rgba->data() + (std::size_t{y} * picture.width + x) * 4;
  return QColor(at[0], at[1], at[2], at[3]);
}

Attempt generate_within(const std::filesystem::path& path, Category category, std::uint32_t size,
                        std::chrono::seconds deadline) {
  // The lambda holds its own copy of the shared promise and of path, so a detached worker can
  // still set the value after this function has returned.
  auto promise = std::make_shared<std::promise<std::optional<Picture>>>();
  auto result = promise->get_future();
  std::thread worker(
      [promise, path, category, size] { promise->set_value(generate(path, category, size)); });
  // Let go of a call that hangs, so it fails the test instead of blocking
  // it. One that returned is joined: its thread still tears down the
  // toolkit's per-thread font cache after answering, and the leak check at
  // exit would catch it half-way.
  if (result.wait_for(deadline) != std::future_status::ready) {
    worker.detach();
    // A default Attempt has finished false and no picture.
    return {};
  }
  worker.join();
  return {true, result.get()};
}

}  // namespace thumbnail::testing
