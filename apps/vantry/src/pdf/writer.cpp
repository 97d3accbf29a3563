/*
 * Assembles a PDF from page records. Each page's compressed image, an optional black-text mask,
 * its content stream and its page object are appended as pages arrive in order; then the font,
 * page tree, XMP metadata, sRGB output intent, info dictionary and catalog finish the file.
 * Objects 1 and 2 are reserved first for the font and page tree, whose contents depend on every
 * page. The build_document overloads differ only in where pages come from (records in memory, or a
 * loader with a per-page or per-batch preparer) and in the buffer size they expect; all go through
 * write_document.
 */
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

// Fixed numbers because write_document reserves them first, and every page object refers to 2 0 R
// before the page tree is written.
constexpr std::uint32_t kFontObject = 1;
constexpr std::uint32_t kPageTreeObject = 2;

void append_size(std::string& out, std::uint32_t width, std::uint32_t height) {
  out += " /Width ";
  append_unsigned(out, width);
  out += " /Height ";
  append_unsigned(out, height);
}

// BlackIs1 is left false: white runs decode to 1, white in DeviceGray.
void append_ccitt_filter(std::string& out, std::uint32_t width, std::uint32_t height) {
  // K -1 selects pure two-dimensional Group 4 coding; Columns and Rows give the decoder the
  // image's size.
  out += " /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns ";
  append_unsigned(out, width);
  out += " /Rows ";
  append_unsigned(out, height);
  out += " >>";
}

// JPEG and Group 4 return early; only Flate needs predictor parameters. Every kind but kRgb gets
// DeviceGray, including bilevel pages.
std::string image_dictionary(const EncodedImage& image) {
  std::string extra = " /Type /XObject /Subtype /Image";
  append_size(extra, image.width, image.height);
  extra += image.kind == ImageKind::kRgb ? " /ColorSpace /DeviceRGB" : " /ColorSpace /DeviceGray";
  extra += " /BitsPerComponent ";
  append_unsigned(extra, bits_per_component(image.kind));
  switch (image.encoding) {
    case ImageEncoding::kJpeg:
      extra += " /Filter /DCTDecode";
      return extra;
    case ImageEncoding::kCcittG4:
      append_ccitt_filter(extra, image.width, image.height);
      return extra;
    case ImageEncoding::kFlate:
      break;
  }
  // Predictor 15 tells the reader that each row starts with a PNG filter-type byte; Colors,
  // BitsPerComponent and Columns must describe the rows exactly as they were filtered.
  extra += " /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors ";
  append_unsigned(extra, colour_count(image.kind));
  extra += " /BitsPerComponent ";
  append_unsigned(extra, bits_per_component(image.kind));
  extra += " /Columns ";
  append_unsigned(extra, image.width);
  extra += " >>";
  return extra;
}

// A stencil paints the current fill colour where its samples are 0, which
// is where the Group 4 stream has black: the text.
std::string mask_dictionary(const PageRecord& record) {
  std::string extra = " /Type /XObject /Subtype /Image";
  append_size(extra, record.width, record.height);
  extra += " /ImageMask true /BitsPerComponent 1";
  append_ccitt_filter(extra, record.width, record.height);
  return extra;
}

std::string page_object(const PageRecord& record, std::size_t index, std::uint32_t image,
                        std::optional<std::uint32_t> mask, std::uint32_t content) {
  const PageSize size = page_size(record);
  std::string body = "<< /Type /Page /Parent ";
  append_unsigned(body, kPageTreeObject);
  body += " 0 R /MediaBox [0 0 ";
  append_real(body, size.width);
  body += ' ';
  append_real(body, size.height);
  body += ']';
  // quarter_turns % 4 of 1, 2 or 3 writes Rotate 90, 180 or 270; a multiple of four writes no
  // Rotate.
  if (record.quarter_turns % 4 != 0) {
    body += " /Rotate ";
    append_unsigned(body, 90u * (record.quarter_turns % 4));
  }
  body += " /Resources << /Font << /F1 ";
  append_unsigned(body, kFontObject);
  // Resource names carry the page index, Im3 and Mk3 for index 3, the same n that write_page
  // passes to page_content.
  body += " 0 R >> /XObject << /Im";
  append_unsigned(body, index);
  body += ' ';
  append_unsigned(body, image);
  body += " 0 R";
  if (mask) {
    body += " /Mk";
    append_unsigned(body, index);
    body += ' ';
    append_unsigned(body, *mask);
    body += " 0 R";
  }
  body += " >> >> /Contents ";
  append_unsigned(body, content);
  body += " 0 R >>";
  return body;
}

// Count is the number of kids; kids {5, 9} give /Kids [5 0 R 9 0 R].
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

// 0 asks for one worker per core, and a hardware_concurrency of 0 falls back to one thread.
unsigned thread_count(const BuildOptions& options) {
  if (options.threads != 0) return options.threads;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// Unusable records are not counted, just as size_hint and the compression skip them.
std::size_t usable_count(std::span<const PageRecord> records) {
  std::size_t count = 0;
  for (const PageRecord& record : records) count += is_usable(record) ? 1 : 0;
  return count;
}

// At most the worst case of every image stream, so the file's buffer is
// set aside once; the part never written is never touched.
std::size_t size_hint(std::span<const PageRecord> records) {
  // 4096 covers the fixed objects. Per page: zlib's worst case for RGB rows that each carry a
  // filter byte, 1024 for the dictionaries, twice the text length and 128 bytes per word. A 100 x
  // 50 RGB page adds zlib_bound(301 * 50) + 1024.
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
  // The XMP packet is stored without a filter.
  const std::uint32_t metadata =
      file.add_stream(" /Type /Metadata /Subtype /XML",
                      std::span(reinterpret_cast<const std::uint8_t*>(xmp.data()), xmp.size()));
  ZlibCompressor zlib;
  const std::uint32_t profile =
      file.add_stream(" /N 3 /Filter /FlateDecode", zlib.compress(srgb_profile()));
  const std::uint32_t info_number = file.add_object(info_dictionary(info));
  // Pages is always 2 0 R, the reserved page tree.
  std::string catalog = "<< /Type /Catalog /Pages 2 0 R /Metadata ";
  append_unsigned(catalog, metadata);
  // An OutputIntent of subtype GTS_PDFA1 carrying an sRGB profile gives device colours the defined
  // meaning that PDF/A-1 asks for.
  catalog +=
      " 0 R /OutputIntents [<< /Type /OutputIntent /S /GTS_PDFA1"
      " /OutputConditionIdentifier (sRGB IEC61966-2.1) /Info (sRGB IEC61966-2.1)"
      " /DestOutputProfile ";
  append_unsigned(catalog, profile);
  catalog += " 0 R >>] >>";
  const std::uint32_t root = file.add_object(catalog);
  std::string trailer = " /Info ";
  append_unsigned(trailer, info_number);
  // The ID is computed from the bytes written so far, so it comes after every object, the catalog
  // included, is in the file.
  trailer += " 0 R /ID " + document_id(file.bytes());
  return std::move(file).finish(root, trailer);
}

}  // namespace

namespace {

// Writes a document of `page_count` pages, whose images `compress` hands to
// the given sink in order. Gives nothing when `compress` was stopped.
template <typename Compress>
std::optional<std::vector<std::uint8_t>> write_document(std::size_t page_count,
                                                        std::size_t expected_size,
                                                        const BuildOptions& options,
                                                        const Compress& compress) {
  // expected_size only presizes the buffer; the writer grows past it when needed.
  ObjectWriter file(expected_size);
  // The font and the page tree come first but are written last: how many
  // objects a page takes (two images or one) is known only once it is
  // compressed.
  file.reserve();
  file.reserve();
  std::vector<std::uint32_t> kids;
  kids.reserve(page_count);
  // Each page adds its image, its mask if any, its content and its page object, in that order, so
  // object numbers follow the order of the sink; kids keeps each page object's number for the page
  // tree.
  const PageSink write_page = [&](std::size_t n, const PageRecord& record,
                                  const EncodedImage& encoded) {
    const std::uint32_t image = file.add_stream(image_dictionary(encoded), encoded.bytes);
    std::optional<std::uint32_t> mask;
    if (encoded.mask) mask = file.add_stream(mask_dictionary(record), encoded.mask->bytes);
    const std::string content =
        page_content(record, n, encoded.mask ? std::optional(encoded.mask->ink) : std::nullopt);
    const std::uint32_t content_number = file.add_stream(
        "", std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    kids.push_back(file.add_object(page_object(record, n, image, mask, content_number)));
  };
  // A stopped compression returns before objects 1 and 2 are filled, and the partial file is
  // dropped.
  if (!compress(write_page)) return std::nullopt;
  // The font keeps object 1; its second number is the next free one, the first object that
  // write_font_parts adds in finish_document.
  const TextFont font{kFontObject, file.next_number()};
  file.add_object_at(kFontObject, type0_font(font));
  file.add_object_at(kPageTreeObject, page_tree(kids));
  DocumentInfo info = options.info;
  // created 0 means unset, and the current std::time is used in its place.
  if (info.created == 0) info.created = static_cast<std::int64_t>(std::time(nullptr));
  return finish_document(file, font, info);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> build_document(std::span<const PageRecord> records,
                                                        const PagePreparer& prepare,
                                                        const BuildOptions& options) {
  // Only usable records become pages, so the page count matches what the sink receives.
  const std::size_t usable = usable_count(records);
  return write_document(usable, size_hint(records), options, [&](const PageSink& sink) {
    return compress_pages(records, thread_count(options), options.quality, sink, prepare);
  });
}

std::optional<std::vector<std::uint8_t>> build_document(std::size_t page_count,
                                                        const PageLoader& load,
                                                        const BuildOptions& options) {
  // The per-page loader form with an empty PagePreparer.
  return build_document(page_count, load, PagePreparer{}, options);
}

std::optional<std::vector<std::uint8_t>> build_document(std::size_t page_count,
                                                        const PageLoader& load,
                                                        const PagePreparer& prepare,
                                                        const BuildOptions& options) {
  // Only a guess: grey and colour pages are a few hundred kilobytes at the
  // usual choices; the buffer grows when they are more.
  const std::size_t expected_size = 4096 + page_count * (std::size_t{1} << 20);
  // Ten pages, for example, presize the buffer to 4096 bytes plus 10 MiB.
  return write_document(page_count, expected_size, options, [&](const PageSink& sink) {
    return compress_loaded_pages(page_count, thread_count(options), options.quality, sink, load,
                                 prepare);
  });
}

std::optional<std::vector<std::uint8_t>> build_document(std::size_t page_count,
                                                        const PageLoader& load,
                                                        const BatchPreparer& prepare,
                                                        const BuildOptions& options) {
  const std::size_t expected_size = 4096 + page_count * (std::size_t{1} << 20);
  // As the per-page loader form, but the preparer is called once per batch through
  // compress_loaded_batches.
  return write_document(page_count, expected_size, options, [&](const PageSink& sink) {
    return compress_loaded_batches(page_count, thread_count(options), options.quality, sink, load,
                                   prepare);
  });
}

}  // namespace pdf
