/*
 * Builds documents for the printing tests: a PDF assembled from numbered objects through the
 * test_support helpers, and files written under the sandbox's home directory.
 */
#include "documents.h"

#include <vector>

#include "sandbox.h"
#include "small_files.h"

namespace documents {

// The catalog, the page list and the font, then a page and its content for
// every page.
std::string pdf_of_pages(int count) {
  // Slot 1 is object 2, the page list, and it stays empty until the loop has collected the kids.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  std::string kids;
  for (int page = 1; page <= count; ++page) {
    // Object n sits at index n-1, so page 1 becomes object 4 with its content in object 5, and
    // page 2 becomes 6 with its content in 7.
    const int page_object = static_cast<int>(objects.size()) + 1;
    const std::string text = "BT /F1 24 Tf 72 720 Td (Page " + std::to_string(page) + ") Tj ET";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " +
                      std::to_string(page_object + 1) +
                      " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
    objects.push_back(test_support::stream_object("", text));
    kids += std::to_string(page_object) + " 0 R ";
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>";
  return test_support::numbered_pdf(objects);
}

std::filesystem::path write_file(const std::string& name, const std::string& content) {
  auto path = std::filesystem::path(sandbox::dir()) / "home" / name;
  if (!test_support::write_file(path, content)) return {};
  return path;
}

}  // namespace documents
