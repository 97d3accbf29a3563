#pragma once

#include <string>
#include <string_view>

namespace vantryctl {

// Returns the file a command-line argument names, as an absolute name made
// from bytes alone: a file name need not be UTF-8 (a Latin-1 "caf\xe9.pdf"),
// and text decoding would turn such bytes into U+FFFD and name another
// file. A relative argument is taken from `working_directory`, where the
// user meant it; "." and ".." are folded away as a shell user reads them.
std::string absolute_path(std::string_view argument, std::string_view working_directory);

}  // namespace vantryctl
