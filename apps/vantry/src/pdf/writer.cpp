#include "pdf/writer.h"

#include <string>
#include <thread>
#include <utility>

#include <ctime>

#include "pdf/content_stream.h"
#include "pdf/deflate.h"
#include "pdf/document_info.h"
#include "pdf/number_format.h"
#include "pdf/object_writer.h"
#include "pdf/page_compression.h"
#include "pdf/page_size.h"
#include "pdf/text_font.h"

namespace pdf {

namespace {

constexpr std::uint32_t kFontObject = 1;
constexpr std::uint32_t kPageTreeObject = 2;

void append_size(std::string& out, const PageRecord& record) {
  out += " /Width ";
  append_unsigned(out, record.width);
  out += " /Height ";
  append_unsigned(out, record.height);
}

std::string image_dictionary(const PageRecord& record, const EncodedImage& image) {
  std::string extra = " /Type /XObject /Subtype /Image";
  append_size(extra, record);
  extra += image.kind == ImageKind::kRgb ? " /ColorSpace /DeviceRGB" : " /ColorSpace /DeviceGray";
  extra += " /BitsPerComponent ";
  append_unsigned(extra, bits_per_component(image.kind));
  switch (image.encoding) {
    case ImageEncoding::kJpeg:
      extra += " /Filter /DCTDecode";
      return extra;
    case ImageEncoding::kCcittG4:
      // BlackIs1 is left false: white runs decode to 1, white in DeviceGray.
      extra += " /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns ";
      append_unsigned(extra, record.width);
      extra += " /Rows ";
      append_unsigned(extra, record.height);
      extra += " >>";
      return extra;
    case ImageEncoding::kFlate:
      break;
  }
  extra += " /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors ";
  append_unsigned(extra, colour_count(image.kind));
  extra += " /BitsPerComponent ";
  append_unsigned(extra, bits_per_component(image.kind));
  extra += " /Columns ";
  append_unsigned(extra, record.width);
  extra += " >>";
  return extra;
}

std::string page_object(const PageRecord& record, std::size_t index, std::uint32_t image,
                        std::uint32_t content) {
  const PageSize size = page_size(record);
  std::string body = "<< /Type /Page /Parent ";
  append_unsigned(body, kPageTreeObject);
  body += " 0 R /MediaBox [0 0 ";
  append_real(body, size.width);
  body += ' ';
  append_real(body, size.height);
  body += "] /Resources << /Font << /F1 ";
  append_unsigned(body, kFontObject);
  body += " 0 R >> /XObject << /Im";
  append_unsigned(body, index);
  body += ' ';
  append_unsigned(body, image);
  body += " 0 R >> >> /Contents ";
  append_unsigned(body, content);
  body += " 0 R >>";
  return body;
}

std::string page_tree(const std::vector<std::uint32_t>& kids) {
  std::string body = "<< /Type /Pages /Count ";
  append_unsigned(body, kids.size());
  body += " /Kids [";
  for (std::size_t i = 0; i < kids.size(); ++i) {
    if (i > 0) body += ' ';
    append_unsigned(body, kids[i]);
    body += " 0 R";
  }
  body += "] >>";
  return body;
}

unsigned thread_count(const BuildOptions& options) {
  if (options.threads != 0) return options.threads;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// Every usable page takes three objects after the font and the page tree:
// image, content, page. Knowing them up front lets the page tree be written
// before the pages.
std::vector<std::uint32_t> page_numbers(std::span<const PageRecord> records) {
  std::vector<std::uint32_t> kids;
  for (const PageRecord& record : records) {
    if (is_usable(record)) kids.push_back(static_cast<std::uint32_t>(5 + 3 * kids.size()));
  }
  return kids;
}

// At most the worst case of every image stream, so the file's buffer is
// set aside once; the part never written is never touched.
std::size_t size_hint(std::span<const PageRecord> records) {
  std::size_t total = 4096;
  for (const PageRecord& record : records) {
    if (!is_usable(record)) continue;
    total += zlib_bound((std::size_t{record.width} * 3 + 1) * record.height) + 1024;
    total += record.text ? 2 * record.text->size() : 0;
    total += 128 * record.words.size();
  }
  return total;
}

}  // namespace

std::vector<std::uint8_t> build_document(std::span<const PageRecord> records,
                                         const BuildOptions& options) {
  return *build_document(records, PagePreparer{}, options);
}

namespace {

// Writes what follows the pages and finishes the file.
std::vector<std::uint8_t> finish_document(ObjectWriter& file, const TextFont& font,
                                          const DocumentInfo& info) {
  write_font_parts(file, font);
  const std::string xmp = xmp_packet(info);
  const std::uint32_t metadata =
      file.add_stream(" /Type /Metadata /Subtype /XML",
                      std::span(reinterpret_cast<const std::uint8_t*>(xmp.data()), xmp.size()));
  ZlibCompressor zlib;
  const std::uint32_t profile =
      file.add_stream(" /N 3 /Filter /FlateDecode", zlib.compress(srgb_profile()));
  const std::uint32_t info_number = file.add_object(info_dictionary(info));
  std::string catalog = "<< /Type /Catalog /Pages 2 0 R /Metadata ";
  append_unsigned(catalog, metadata);
  catalog +=
      " 0 R /OutputIntents [<< /Type /OutputIntent /S /GTS_PDFA1"
      " /OutputConditionIdentifier (sRGB IEC61966-2.1) /Info (sRGB IEC61966-2.1)"
      " /DestOutputProfile ";
  append_unsigned(catalog, profile);
  catalog += " 0 R >>] >>";
  const std::uint32_t root = file.add_object(catalog);
  std::string trailer = " /Info ";
  append_unsigned(trailer, info_number);
  trailer += " 0 R /ID " + document_id(file.bytes());
  return std::move(file).finish(root, trailer);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> build_document(std::span<const PageRecord> records,
                                                        const PagePreparer& prepare,
                                                        const BuildOptions& options) {
  ObjectWriter file(size_hint(records));
  const std::vector<std::uint32_t> kids = page_numbers(records);
  const TextFont font{kFontObject, static_cast<std::uint32_t>(3 + 3 * kids.size())};
  file.add_object(type0_font(font));
  file.add_object(page_tree(kids));
  const auto write_page = [&](std::size_t n, const PageRecord& record,
                              const EncodedImage& encoded) {
    const std::uint32_t image = file.add_stream(image_dictionary(record, encoded), encoded.bytes);
    const std::string content = page_content(record, n);
    const std::uint32_t content_number = file.add_stream(
        "", std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    file.add_object(page_object(record, n, image, content_number));
  };
  if (!compress_pages(records, thread_count(options), options.quality, write_page, prepare)) {
    return std::nullopt;
  }
  DocumentInfo info = options.info;
  if (info.created == 0) info.created = static_cast<std::int64_t>(std::time(nullptr));
  return finish_document(file, font, info);
}

}  // namespace pdf
