#include "thumbnail/category.h"

#include <sys/stat.h>
#include <QFile>
#include <QMimeDatabase>

#include "regular_file.h"

namespace thumbnail {

namespace {

// Enough for every magic rule that tells PDFs, images and text apart.
constexpr qint64 kSniffBytes = 16 * 1024;

Category category_of(const QMimeType& type) {
  if (type.inherits(QStringLiteral("application/pdf"))) return Category::kPdf;
  if (type.name().startsWith(QLatin1String("image/"))) return Category::kImage;
  if (type.inherits(QStringLiteral("text/plain"))) return Category::kText;
  return Category::kOther;
}

// The content is judged only when it says something: the generic type of
// unknown bytes and that of an empty file leave the decision to the name.
bool says_nothing(const QMimeType& type) {
  return !type.isValid() || type.isDefault() ||
         type.name() == QLatin1String("application/x-zerosize");
}

}  // namespace

Category category_for_path(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return Category::kOther;
  const QMimeDatabase types;
  if (auto file = detail::open_regular_file(path)) {
    const QMimeType by_content = types.mimeTypeForData(file->read(kSniffBytes));
    if (!says_nothing(by_content)) return category_of(by_content);
  }
  const QString name = QFile::decodeName(QByteArray::fromStdString(path.filename().native()));
  const QList<QMimeType> by_name = types.mimeTypesForFileName(name);
  return by_name.isEmpty() ? Category::kOther : category_of(by_name.front());
}

}  // namespace thumbnail
