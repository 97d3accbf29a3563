/*
 * Builds a one-page A4 PDF (595 by 842 points) in which the catalog, page tree, page, content
 * stream and font are objects 1 to 5, in list order.
 */
#include "sample_documents.h"

#include "small_files.h"

namespace app_ui {

QByteArray one_page_pdf(const QByteArray& line) {
  // Draws the line in 24-point Helvetica, 72 points from the left edge and 760 up from the bottom.
  const std::string content = "BT /F1 24 Tf 72 760 Td (" + line.toStdString() + ") Tj ET";
  return QByteArray::fromStdString(test_support::numbered_pdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      test_support::stream_object("", content),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  }));
}

}  // namespace app_ui
