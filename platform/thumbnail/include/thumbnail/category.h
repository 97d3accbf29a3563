#pragma once

#include <filesystem>

namespace thumbnail {

// What kind of document a file holds, as far as previews are concerned.
enum class Category { kPdf, kImage, kText, kOther };

// Returns the category of the file at `path`, judged by its first bytes and,
// when those say nothing, by its name. Anything that is not a regular file
// (a directory, a FIFO, a device) is kOther; it is never opened in a way
// that could block.
Category category_for_path(const std::filesystem::path& path);

}  // namespace thumbnail
