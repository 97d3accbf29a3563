#pragma once

#include <filesystem>

namespace thumbnail {

// Returns whether the file is a PDF that needs a password to be opened
// (poppler says it is locked). Such a document can be neither previewed
// nor printed: the print system stops its job. Blocks while it reads the
// file, so call it from a background thread; it needs no QGuiApplication.
bool is_password_protected(const std::filesystem::path& path);

}  // namespace thumbnail
