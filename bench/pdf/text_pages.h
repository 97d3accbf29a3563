#pragma once

// The text pages the benchmarks against ocrmypdf give both tools, and the
// check for the tools themselves.

#include <filesystem>
#include <string>
#include <vector>

namespace pdf_bench {

// Writes ten different grey text pages at 300 dpi into `dir` as PNG files,
// as a scanner gives text pages (ocrmypdf refuses an alpha channel), and
// returns their paths; empty when they cannot be made (needs pdftoppm).
// Longer documents repeat them.
std::vector<std::string> write_text_pages(const std::filesystem::path& dir);

// Returns whether a program is on the PATH.
bool installed(const std::string& program);

}  // namespace pdf_bench
