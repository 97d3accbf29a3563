#pragma once

// Small files the tests hand to the programs they check: PDFs put together
// object by object, so a test states exactly what a document holds, and
// a writer that says whether the file was written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A stream object: its dictionary entries ("/Filter /FlateDecode") and its
// data, with the length stated.
inline std::string stream_object(std::string_view entries, std::string_view data) {
  std::string object = "<< ";
  object.append(entries);
  if (!entries.empty()) object += ' ';
  object += "/Length " + std::to_string(data.size()) + " >>\nstream\n";
  object.append(data);
  return object + "\nendstream";
}

// A PDF 1.4 file of the objects, numbered from 1 in the order given (the
// first is the catalog), with a cross-reference table that points at each.
inline std::string numbered_pdf(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t index = 0; index < objects.size(); ++index) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// Writes the bytes to `path`, replacing what was there; returns whether
// all of them were written.
inline bool write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

}  // namespace test_support
