/*
 * Joins a relative argument to the given directory and folds "." and ".." lexically, without
 * touching the disk and without decoding the bytes.
 */
#include "path_argument.h"

#include <filesystem>

namespace vantryctl {

std::string absolute_path(std::string_view argument, std::string_view working_directory) {
  const std::filesystem::path given{std::string(argument)};
  const std::filesystem::path whole =
      given.is_absolute() ? given : std::filesystem::path(std::string(working_directory)) / given;
  return whole.lexically_normal().native();
}

}  // namespace vantryctl
