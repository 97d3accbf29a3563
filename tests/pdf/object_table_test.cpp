/*
 * Checks ObjectTable and serialize. ObjectTable numbers objects from 1 in the order they are added
 * and holds their bodies. serialize lays the table out as a complete PDF: a header, the numbered
 * objects, a cross-reference table of byte offsets, and a trailer naming the given root object.
 */
#include "pdf/object_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_file.h"

namespace {

std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ObjectTable, NumbersObjectsByPositionAndReplacesInPlace) {
  pdf::ObjectTable table;
  EXPECT_EQ(table.add_object("<< /A 1 >>"), 1u);
  // An empty body still takes a number.
  EXPECT_EQ(table.add_object(""), 2u);
  EXPECT_EQ(table.add_stream("", as_bytes("data")), 3u);
  // Replacing keeps the object's number and the object count; only the body changes.
  table.replace(2, "<< /B 2 >>");
  EXPECT_EQ(table.body(2), "<< /B 2 >>");
  EXPECT_EQ(table.size(), 3u);
}

TEST(ObjectTable, StreamLengthCountsTheDataAlone) {
  // Data that itself holds line feeds and the word endstream.
  const std::string data = "\nline\nendstream\n\x00\xFF";
  pdf::ObjectTable table;
  table.add_stream(" /Type /XObject", as_bytes(std::string_view(data.data(), data.size())));
  // /Length is the data's byte count alone, so the line feed before endstream is not counted. The
  // extra dictionary text passed in follows /Length inside the same dictionary.
  EXPECT_EQ(table.body(1), "<< /Length " + std::to_string(data.size()) +
                               " /Type /XObject >>\nstream\n" + data + "\nendstream");
}

TEST(Serialize, WritesHeaderObjectsTableAndTrailer) {
  pdf::ObjectTable table;
  table.add_object("<< /A 1 >>");
  table.add_object("<< /B 2 >>");
  const auto bytes = pdf::serialize(table, 2);
  // The two header lines take 9 + 6 = 15 bytes. Each object here takes 8 + 10 + 8 = 26 bytes, so
  // object 2 starts at 41 and the xref at 67. /Size 3 also counts the free entry 0.
  const std::string expected =
      "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"
      "1 0 obj\n<< /A 1 >>\nendobj\n"
      "2 0 obj\n<< /B 2 >>\nendobj\n"
      "xref\n0 3\n"
      "0000000000 65535 f \n"
      "0000000015 00000 n \n"
      "0000000041 00000 n \n"
      "trailer\n<< /Size 3 /Root 2 0 R >>\nstartxref\n67\n%%EOF\n";
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(Serialize, EveryXrefEntryIsTwentyBytesAndPointsAtItsObject) {
  pdf::ObjectTable table;
  table.add_object("<< /Type /Catalog >>");
  std::vector<std::uint8_t> blob(70000);
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i * 7);
  table.add_stream(" /Filter /FlateDecode", blob);
  table.add_object("[1 2 3]");
  const auto bytes = pdf::serialize(table, 1);

  const pdf_test::PdfFile file(bytes);
  ASSERT_EQ(file.xref_entries().size(), 4u);
  EXPECT_EQ(file.xref_entries()[0], "0000000000 65535 f \n");
  for (const std::string& entry : file.xref_entries()) {
    EXPECT_EQ(entry.size(), 20u);
    EXPECT_TRUE(entry.ends_with(" \n"));
  }
  EXPECT_EQ(file.body(3), "[1 2 3]");  // the reader found it through its offset
  EXPECT_EQ(file.stream_data(2), std::string(blob.begin(), blob.end()));
  EXPECT_EQ(file.trailer(), "<< /Size 4 /Root 1 0 R >>");
  EXPECT_TRUE(file.bytes().ends_with("startxref\n" + std::to_string(file.xref_offset()) + "\n%%EOF\n"));
}

}  // namespace
