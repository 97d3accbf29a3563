// A small program on the toolkit's launcher: it shows a waiting page, then a
// page with every widget type once its "refresh" thread has answered. The ui
// tests take screenshots of it; it is also handy for looking at the styling.
#include <chrono>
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

int presses = 0;

toolkit::WidgetBox page_for(const std::string&) { return toolkit_qt::testing::gallery_page(states(), &presses); }

toolkit::WidgetBox live_root() {
  auto root = std::make_unique<FakeRoot>(toolkit_qt::testing::loading_page(), page_for);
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
  descriptor.application_id = "org.vantry.ToolkitDemo";
  descriptor.preview_state_names = {"gallery", "gallery-tall", "loading"};
  descriptor.live_factory = live_root;
  descriptor.preview_factory = [](std::string_view name) -> toolkit::WidgetBox {
    auto first = name == "loading" ? toolkit_qt::testing::loading_page() : page_for(std::string(name));
    return std::make_unique<FakeRoot>(std::move(first), page_for);
  };
  descriptor.window_size = [](std::optional<std::string_view> preview) {
    if (!preview) return toolkit::WindowSize{1280, 800};
    return *preview == "gallery-tall" ? toolkit::WindowSize{1280, 2100} : toolkit::WindowSize{520, 820};
  };
  descriptor.resizable = true;
  descriptor.decorations = true;
  toolkit::launch::run_or_exit(std::move(descriptor), argc, argv);
}
