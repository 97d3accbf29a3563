/*
 * Checks that detect_document_format tells a document's type from its first bytes, one table row
 * per case. Bytes that no rule recognises, and empty input, are expected to come out as
 * application/octet-stream.
 */
#include "printing/document_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DocumentFormat, FromTheFirstBytes) {
  struct Row {
    std::string head;
    const char* format;
  };
  // Rows that hold NUL bytes build the string with an explicit length, because a plain literal
  // would end at the first NUL.
  for (const auto& row : {
           Row{"%PDF-1.7\n%\xe2\xe3\xcf\xd3", "application/pdf"},
           Row{"%!PS-Adobe-3.0\n", "application/postscript"},
           Row{std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "image/png"},
           Row{"\xff\xd8\xff\xe0\0\x10JFIF", "image/jpeg"},
           Row{"Dear reader,\r\n\tthank you.\f", "text/plain"},
           Row{"Grüße aus Köln\n", "text/plain"},
           Row{"cut at the end \xc3", "text/plain"},
           Row{"\x1b%-12345X@PJL", "application/octet-stream"},
           Row{std::string("text\0with nul", 13), "application/octet-stream"},
           Row{"latin-1 caf\xe9 ", "application/octet-stream"},
           Row{std::string("GIF89a\x01\0\x01\0\x80\0\0", 13), "application/octet-stream"},
           Row{"", "application/octet-stream"},
       }) {
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(row.head.data()), row.head.size());
    EXPECT_EQ(printing::detect_document_format(bytes), row.format) << row.head;
  }
}

}  // namespace
