// Vantry's entry point: fills in the application descriptor and hands it to
// the toolkit's launcher, which owns the window and the end of the process.

#include <memory>

#include "operations/runner.h"
#include "printing/system_service.h"
#include "surface/vantry.h"
#include "toolkit/launch.h"

namespace {

constexpr const char* kApplicationId = "org.vantry.Vantry";

toolkit::WidgetBox make_live_root() {
  return std::make_unique<vantry::Vantry>(
      vantry::Services{printing::make_system_service(), vantry::make_thread_runner(), {}});
}

toolkit::AppDescriptor describe_application() {
  toolkit::AppDescriptor descriptor;
  descriptor.application_id = kApplicationId;
  descriptor.live_factory = make_live_root;
  descriptor.window_size = [](std::optional<std::string_view>) { return toolkit::WindowSize{1280, 800}; };
  descriptor.confirm = [](std::string_view) { return true; };
  descriptor.persisted_state_opener = toolkit::persist::open;
  descriptor.single_instance = true;
  descriptor.transparent = false;
  descriptor.resizable = true;
  descriptor.decorations = true;
  return descriptor;
}

}  // namespace

int main(int argc, char** argv) { toolkit::launch::run_or_exit(describe_application(), argc, argv); }
