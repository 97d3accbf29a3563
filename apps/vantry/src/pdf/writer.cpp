#include "pdf/writer.h"

#include <string>
#include <thread>
#include <utility>

#include "pdf/content_stream.h"
#include "pdf/number_format.h"
#include "pdf/object_table.h"
#include "pdf/page_images.h"

namespace pdf {

namespace {

constexpr std::uint32_t kFontObject = 1;
constexpr std::uint32_t kPageTreeObject = 2;

std::string image_dictionary(const PageRecord& record) {
  std::string extra = " /Type /XObject /Subtype /Image /Width ";
  append_unsigned(extra, record.width);
  extra += " /Height ";
  append_unsigned(extra, record.height);
  extra += " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode";
  return extra;
}

std::string page_object(std::size_t index, std::uint32_t image, std::uint32_t content) {
  std::string body = "<< /Type /Page /Parent ";
  append_unsigned(body, kPageTreeObject);
  body += " 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 ";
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

unsigned thread_count(BuildOptions options) {
  if (options.threads != 0) return options.threads;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

}  // namespace

std::vector<std::uint8_t> build_document(std::span<const PageRecord> records,
                                         BuildOptions options) {
  auto images = compress_page_images(records, thread_count(options));

  ObjectTable table;
  table.add_object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  table.add_object("");  // the page tree, written once its kids are known
  std::vector<std::uint32_t> kids;
  for (std::size_t n = 0; n < records.size(); ++n) {
    const PageRecord& record = records[n];
    if (!is_usable(record)) continue;
    const std::uint32_t image = table.add_stream(image_dictionary(record), std::move(images[n]));
    const std::string content = page_content(record.width, record.height, n, record.text);
    const std::uint32_t content_number = table.add_stream(
        "", std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    kids.push_back(table.add_object(page_object(n, image, content_number)));
  }
  table.replace(kPageTreeObject, page_tree(kids));
  const std::uint32_t root = table.add_object("<< /Type /Catalog /Pages 2 0 R >>");
  return serialize(table, root);
}

}  // namespace pdf
