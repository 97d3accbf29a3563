#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace toolkit_qt {

// What the launcher reads from the command line; everything it does not know
// is left for Qt.
struct LaunchOptions {
  std::optional<std::string> screenshot_path;
  std::optional<std::string> preview_state;
  bool list_previews = false;
  // `--size WIDTHxHEIGHT`: the window's first size, over the program's own.
  std::optional<std::pair<int, int>> window_size;
  bool help = false;
  bool version = false;
  std::vector<std::string> remaining;
};

// Reads `--screenshot FILE`, `--preview NAME`, `--size WIDTHxHEIGHT` (all
// also as `--opt=value`), `--list-previews`, `--help` and `--version`. The
// preview name is kept as given, known or not.
// The first argument is the program name and is kept in `remaining`.
std::expected<LaunchOptions, std::string> parse_launch_args(
    const std::vector<std::string>& arguments);

// What `--help` prints: the options above, for the program `program`.
std::string launch_help_text(std::string_view program);
// What `--version` prints.
std::string launch_version_text(std::string_view program);

}  // namespace toolkit_qt
