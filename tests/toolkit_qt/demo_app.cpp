// A small program on the toolkit's launcher: it shows a waiting page, then a
// page with every widget type once its "refresh" thread has answered. The ui
// tests take screenshots of it and drive it over the session bus; it is also
// handy for looking at the styling. $VANTRY_DEMO_APP_ID replaces its
// application id, so that tests can run side by side.
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "fake_root.h"
#include "sample_pages.h"
#include "toolkit/launch.h"

namespace {

using toolkit_qt::testing::FakeRoot;

toolkit_qt::testing::SampleStates& states() {
  static toolkit_qt::testing::SampleStates shared;
  return shared;
}

// Where presses go: the root's own channel, so each press shows up as the
// page's note after the next update.
std::optional<toolkit::Sender<std::string>>& root_sender() {
  static std::optional<toolkit::Sender<std::string>> sender;
  return sender;
}

FakeRoot*& current_root() {
  static FakeRoot* root = nullptr;
  return root;
}

// "Print a document" opens the file picker, as in the application.
toolkit::WidgetBox page_for(const std::string& message) {
  auto report = [](const std::string& what) {
    if (what == "sample.print" && current_root()) current_root()->open_picker();
    if (root_sender()) root_sender()->send("pressed " + what);
  };
  return toolkit_qt::testing::gallery_page(states(), report,
                                           message == "loaded" ? "" : "Last: " + message);
}

std::unique_ptr<FakeRoot> make_root(toolkit::WidgetBox first) {
  auto root = std::make_unique<FakeRoot>(std::move(first), page_for);
  root_sender() = root->sender();
  current_root() = root.get();
  return root;
}

toolkit::WidgetBox live_root() {
  auto root = make_root(toolkit_qt::testing::loading_page());
  root->waiting = true;
  std::thread([sender = root->sender()] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sender.send("loaded");
  }).detach();
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  toolkit::AppDescriptor descriptor;
  const char* id = std::getenv("VANTRY_DEMO_APP_ID");
  descriptor.application_id = id && *id ? id : "org.vantry.ToolkitDemo";
  descriptor.preview_state_names = {"gallery", "gallery-tall", "loading"};
  descriptor.live_factory = live_root;
  descriptor.preview_factory = [](std::string_view name) -> toolkit::WidgetBox {
    return make_root(name == "loading" ? toolkit_qt::testing::loading_page() : page_for("loaded"));
  };
  descriptor.window_size = [](std::optional<std::string_view> preview) {
    if (!preview) return toolkit::WindowSize{1280, 800};
    return *preview == "gallery-tall" ? toolkit::WindowSize{1280, 2100}
                                      : toolkit::WindowSize{520, 820};
  };
  descriptor.resizable = true;
  descriptor.decorations = true;
  toolkit::launch::run_or_exit(std::move(descriptor), argc, argv);
}
