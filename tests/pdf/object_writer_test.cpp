/*
 * Checks ObjectWriter, which writes each object as it is added and numbers objects from 1. finish
 * is called on the moved writer with the root object's number and returns the whole PDF: header,
 * objects, cross-reference table and trailer.
 */
#include "pdf/object_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_file.h"

namespace {

std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(ObjectWriter, WritesHeaderObjectsTableAndTrailer) {
  pdf::ObjectWriter writer;
  // next_number reports the number the next object will get, which is 1 before any object is
  // added.
  EXPECT_EQ(writer.next_number(), 1u);
  EXPECT_EQ(writer.add_object("<< /A 1 >>"), 1u);
  EXPECT_EQ(writer.add_object("<< /B 2 >>"), 2u);
  const std::string expected =
      "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"
      "1 0 obj\n<< /A 1 >>\nendobj\n"
      "2 0 obj\n<< /B 2 >>\nendobj\n"
      "xref\n0 3\n"
      "0000000000 65535 f \n"
      "0000000015 00000 n \n"
      "0000000041 00000 n \n"
      "trailer\n<< /Size 3 /Root 2 0 R >>\nstartxref\n67\n%%EOF\n";
  EXPECT_EQ(text_of(std::move(writer).finish(2)), expected);
}

TEST(ObjectWriter, StreamLengthCountsTheDataAlone) {
  // Data that itself holds line feeds, the end markers and binary bytes.
  const std::string data("\nline\nendstream\nendobj\n\x00\xFF", 25);
  // The argument is a size hint; 1 << 20 bytes is ample for this document.
  pdf::ObjectWriter writer(1 << 20);
  EXPECT_EQ(writer.add_stream(" /Type /XObject", as_bytes(data)), 1u);
  const pdf_test::PdfFile file(std::move(writer).finish(1));
  EXPECT_EQ(file.body(1), "<< /Length 25 /Type /XObject >>\nstream\n" + data + "\nendstream");
  EXPECT_EQ(file.stream_data(1), data);
}

TEST(ObjectWriter, EveryXrefEntryIsTwentyBytesAndPointsAtItsObject) {
  pdf::ObjectWriter writer;
  writer.add_object("<< /Type /Catalog >>");
  // The values i * 7 cycle through every byte value. The 70000 bytes also push object 3 far from
  // the first objects, so a wrong offset would not land on it.
  std::vector<std::uint8_t> blob(70000);
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i * 7);
  writer.add_stream(" /Filter /FlateDecode", blob);
  writer.add_object("[1 2 3]");
  const pdf_test::PdfFile file(std::move(writer).finish(1));

  ASSERT_EQ(file.xref_entries().size(), 4u);
  EXPECT_EQ(file.xref_entries()[0], "0000000000 65535 f \n");
  for (const std::string& entry : file.xref_entries()) {
    EXPECT_EQ(entry.size(), 20u);
    EXPECT_TRUE(entry.ends_with(" \n"));
  }
  EXPECT_EQ(file.body(3), "[1 2 3]");  // the reader found it through its offset
  EXPECT_EQ(file.stream_data(2), std::string(blob.begin(), blob.end()));
  EXPECT_EQ(file.trailer(), "<< /Size 4 /Root 1 0 R >>");
  EXPECT_TRUE(
      file.bytes().ends_with("startxref\n" + std::to_string(file.xref_offset()) + "\n%%EOF\n"));
}

TEST(ObjectWriter, AnImpossibleSizeHintIsIgnored) {
  // A hint of 2^62 bytes cannot be reserved, yet the writer is expected to carry on and write a
  // normal header.
  pdf::ObjectWriter writer(std::size_t{1} << 62);
  writer.add_object("null");
  EXPECT_TRUE(text_of(std::move(writer).finish(1)).starts_with("%PDF-1.7\n"));
}

}  // namespace
