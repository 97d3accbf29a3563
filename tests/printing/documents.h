#pragma once

#include <filesystem>
#include <string>

// Documents for the printing tests to send.
namespace documents {

// A PDF of `count` A4 pages, each saying its number ("Page 2"), with a
// correct cross-reference table.
std::string pdf_of_pages(int count);

// Writes `content` to `name` in the sandbox user's home and returns its path,
// or an empty path when it could not be written.
std::filesystem::path write_file(const std::string& name, const std::string& content);

}  // namespace documents
