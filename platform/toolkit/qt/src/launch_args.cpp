#include "toolkit_qt/launch_args.h"

#include <cstdio>
#include <string_view>

namespace toolkit_qt {

namespace {

// Matches `--name VALUE` and `--name=VALUE`; advances `index` past what it
// used. Returns nothing when the argument is not this option.
std::optional<std::expected<std::string, std::string>> take_option(
    const std::vector<std::string>& arguments, std::size_t& index, std::string_view name) {
  const std::string& argument = arguments[index];
  if (argument == name) {
    if (index + 1 >= arguments.size()) return std::unexpected(std::string(name) + " needs a value");
    index += 1;
    return arguments[index];
  }
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    return argument.substr(name.size() + 1);
  }
  return std::nullopt;
}

// "WIDTHxHEIGHT" with both between 200 and 10000 pixels.
std::optional<std::pair<int, int>> parse_size(const std::string& text) {
  int width = 0;
  int height = 0;
  char x = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x')
    return std::nullopt;
  const auto fits = [](int v) { return v >= 200 && v <= 10000; };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return std::pair{width, height};
}

}  // namespace

std::expected<LaunchOptions, std::string> parse_launch_args(
    const std::vector<std::string>& arguments) {
  LaunchOptions options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    if (index == 0) {
      options.remaining.push_back(arguments[0]);
      continue;
    }
    if (auto value = take_option(arguments, index, "--screenshot")) {
      if (!*value) return std::unexpected(value->error());
      if (value->value().empty()) return std::unexpected("--screenshot needs a file name");
      options.screenshot_path = value->value();
    } else if (auto name = take_option(arguments, index, "--preview")) {
      if (!*name) return std::unexpected(name->error());
      // Any name is passed on: the application's own rule turns a name it
      // does not know into its first state, so a mistyped name still opens.
      options.preview_state = name->value();
    } else if (auto size = take_option(arguments, index, "--size")) {
      if (!*size) return std::unexpected(size->error());
      options.window_size = parse_size(size->value());
      if (!options.window_size) return std::unexpected("--size needs WIDTHxHEIGHT, e.g. 520x820");
    } else if (arguments[index] == "--list-previews") {
      options.list_previews = true;
    } else if (arguments[index] == "--help" || arguments[index] == "-h") {
      options.help = true;
    } else if (arguments[index] == "--version") {
      options.version = true;
    } else {
      options.remaining.push_back(arguments[index]);
    }
  }
  return options;
}

}  // namespace toolkit_qt
