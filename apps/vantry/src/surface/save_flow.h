#pragma once

#include <filesystem>

// Keeping a scan: the save pickers and what their answer starts.
namespace vantry {

class Vantry;

namespace save_flow {

// Open the save picker for the page under review / for the whole document.
void save_page(Vantry& root);
void save_document(Vantry& root);

// Writes what the open picker was for to the chosen path.
void save_to(Vantry& root, std::filesystem::path path, bool whole_document);

// Returns the path with ".png" or ".pdf" added when its name has no
// extension (no "." after the name's first character).
std::filesystem::path with_extension(std::filesystem::path path, bool whole_document);

}  // namespace save_flow
}  // namespace vantry
