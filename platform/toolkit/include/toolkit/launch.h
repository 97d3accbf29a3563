#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/widget.h"

namespace toolkit {

struct WindowSize {
  int width = 0;
  int height = 0;
};

namespace persist {
// Where the toolkit keeps an application's window state between runs.
struct Store {
  std::string application_id;
  std::string file;  // empty: nothing is kept
};
// Opens the toolkit's persisted window state for an application: a small
// file under $XDG_CONFIG_HOME/vantry (~/.config/vantry without it).
Store open(std::string_view application_id);
}  // namespace persist

// What a program hands to the launcher.
struct AppDescriptor {
  std::string application_id;
  std::vector<std::string> preview_state_names;
  std::function<WidgetBox()> live_factory;
  std::function<WidgetBox(std::string_view state_name)> preview_factory;
  // Initial window size; the argument is the preview state or nothing.
  std::function<WindowSize(std::optional<std::string_view> preview_state)> window_size;
  std::function<bool(std::string_view question)> confirm;
  std::function<persist::Store(std::string_view)> persisted_state_opener;
  bool single_instance = false;
  bool transparent = false;
  bool resizable = false;
  bool decorations = false;
  std::vector<std::string> mime_types;
  std::vector<std::string> url_schemes;
  std::vector<std::string> extra_arguments;
  std::vector<std::string> keywords;
};

namespace launch {
// Runs the application with the process arguments; never returns.
// `--list-previews` prints the preview state names one a line and ends;
// `--preview NAME` hands any NAME to the preview factory and window-size rule.
[[noreturn]] void run_or_exit(AppDescriptor descriptor, int argc, char** argv);
}  // namespace launch

}  // namespace toolkit
