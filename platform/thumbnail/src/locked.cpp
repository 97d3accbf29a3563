/*
 * Answers whether a file is a PDF that Poppler loads only as locked; a file of another type, one
 * that cannot be opened as a regular file, or one Poppler cannot load counts as unprotected.
 */
#include "thumbnail/locked.h"

#include <poppler-qt6.h>

#include <memory>

#include "regular_file.h"
#include "thumbnail/category.h"

namespace thumbnail {

bool is_password_protected(const std::filesystem::path& path) {
  if (category_for_path(path) != Category::kPdf) return false;
  const auto file = detail::open_regular_file(path);
  if (!file) return false;
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file.get());
  return document && document->isLocked();
}

}  // namespace thumbnail
