#include <QImageReader>

#include "renderers.h"

namespace thumbnail::detail {

QImage render_image(QIODevice& file, std::uint32_t size) {
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
  // Readers that can (JPEG above all) decode straight at the smaller size,
  // so a camera picture is never held at full resolution. The box is
  // square, so the stored orientation fits it as well as the shown one.
  const QSize stored = reader.size();
  const int box = static_cast<int>(size);
  if (stored.isValid() && (stored.width() > box || stored.height() > box)) {
    reader.setScaledSize(stored.scaled(box, box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  }
  return reader.read();
}

}  // namespace thumbnail::detail
