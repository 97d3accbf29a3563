#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "thumbnail/category.h"
#include "thumbnail/picture.h"

namespace thumbnail {

// Returns a picture of the file's first page fitted inside `size` x `size`
// pixels with its aspect ratio kept (images smaller than that keep their
// size), or nothing when the file cannot be previewed: not a regular file,
// unreadable, empty, broken, locked with a password, of category kOther, or
// too slow to render. Blocks while it works, so call it from a background
// thread; it needs no QGuiApplication.
std::optional<Picture> generate(const std::filesystem::path& path, Category category,
                                std::uint32_t size);

}  // namespace thumbnail
