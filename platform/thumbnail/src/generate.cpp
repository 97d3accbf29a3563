#include "thumbnail/generate.h"

#include <cstring>

#include "regular_file.h"
#include "renderers.h"

namespace thumbnail {

namespace {

// Rendering longer than this is given up; a preview nobody waits for is
// worth less than the core it keeps busy.
constexpr std::chrono::seconds kRenderLimit{30};
// A larger request would be a mistake by the caller, not a preview.
constexpr std::uint32_t kMaxSize = 8192;

QImage render(QIODevice& file, Category category, std::uint32_t size) {
  switch (category) {
    case Category::kPdf:
      return detail::render_pdf(file, size, std::chrono::steady_clock::now() + kRenderLimit);
    case Category::kImage:
      return detail::render_image(file, size);
    case Category::kText:
      return detail::render_text(file, size);
    case Category::kOther:
      break;
  }
  return {};
}

// Shrinks a picture that does not fit the box; a smaller one stays as it is.
QImage fit(QImage image, std::uint32_t size) {
  const int box = static_cast<int>(size);
  if (image.width() <= box && image.height() <= box) return image;
  return image.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Picture to_picture(const QImage& image) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  const auto row_bytes = static_cast<std::size_t>(rgba.width()) * 4;
  std::vector<std::uint8_t> pixels(row_bytes * static_cast<std::size_t>(rgba.height()));
  for (int y = 0; y < rgba.height(); ++y) {
    std::memcpy(pixels.data() + row_bytes * static_cast<std::size_t>(y), rgba.constScanLine(y),
                row_bytes);
  }
  return Picture{static_cast<std::uint32_t>(rgba.width()),
                 static_cast<std::uint32_t>(rgba.height()),
                 std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels))};
}

}  // namespace

std::optional<Picture> generate(const std::filesystem::path& path, Category category,
                                std::uint32_t size) {
  if (category == Category::kOther || size == 0 || size > kMaxSize) return std::nullopt;
  const auto file = detail::open_regular_file(path);
  if (!file || file->size() == 0) return std::nullopt;
  const QImage picture = render(*file, category, size);
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return std::nullopt;
  Picture made = to_picture(fit(picture, size));
  if (category == Category::kPdf) made.pages = picture.text(QStringLiteral("pages")).toUInt();
  if (category == Category::kImage) made.pages = 1;
  return made;
}

}  // namespace thumbnail
