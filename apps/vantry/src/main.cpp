// Vantry's entry point: fills in the application descriptor and hands it to
// the toolkit's launcher, which owns the window and the end of the process.

#include <memory>

#include "operations/preview_render.h"
#include "operations/print_memory.h"
#include "operations/runner.h"
#include "preview/preview_root.h"
#include "preview/preview_states.h"
#include "printing/system_service.h"
#include "scanning/scan_memory.h"
#include "scanning/session_files.h"
#include "surface/choice_flow.h"
#include "surface/vantry.h"
#include "toolkit/launch.h"

namespace {

constexpr const char* kApplicationId = "org.vantry.Vantry";

vantry::Services live_services() {
  return vantry::Services{printing::make_system_service(), vantry::make_thread_runner(),
                          vantry::make_preview_renderer(), vantry::make_lock_check()};
}

// Only the live window keeps pages against a crash; previews show samples.
toolkit::WidgetBox make_live_root() {
  auto services = live_services();
  services.keep_current = true;
  services.session =
      std::make_shared<vantry::scanning::SessionKeeper>(vantry::scanning::default_session_folder());
  services.scan_memory = vantry::scanning::default_scan_memory_file();
  services.print_memory = vantry::default_print_memory_file();
  services.read_languages = vantry::choice_flow::installed_languages;
  return std::make_unique<vantry::Vantry>(std::move(services));
}

// A preview shows sample data; its buttons still reach the real print system
// (a refresh replaces the sample page with the live dashboard).
toolkit::WidgetBox make_preview_root(std::string_view state_name) {
  return vantry::preview::build_preview_root(vantry::preview::state_number(state_name),
                                             live_services());
}

toolkit::AppDescriptor describe_application() {
  toolkit::AppDescriptor descriptor;
  descriptor.application_id = kApplicationId;
  descriptor.preview_state_names = vantry::preview::state_names();
  descriptor.live_factory = make_live_root;
  descriptor.preview_factory = make_preview_root;
  descriptor.window_size = vantry::preview::window_size;
  descriptor.confirm = [](std::string_view) { return true; };
  descriptor.persisted_state_opener = toolkit::persist::open;
  descriptor.single_instance = true;
  descriptor.transparent = false;
  descriptor.resizable = true;
  descriptor.decorations = true;
  return descriptor;
}

}  // namespace

int main(int argc, char** argv) {
  toolkit::launch::run_or_exit(describe_application(), argc, argv);
}
