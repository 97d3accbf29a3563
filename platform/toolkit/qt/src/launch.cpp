#include "toolkit/launch.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "automation_service.h"
#include "clipboard.h"
#include "picker.h"
#include "screenshot.h"
#include "toolkit/portal.h"
#include "toolkit_qt/host.h"
#include "toolkit_qt/launch_args.h"
#include "toolkit_qt/style.h"

namespace toolkit {

namespace persist {
Store open(std::string_view application_id) { return Store{std::string(application_id)}; }
}  // namespace persist

namespace {

constexpr WindowSize kDefaultSize{1280, 800};

WidgetBox make_root(const AppDescriptor& descriptor, const std::optional<std::string>& preview) {
  if (preview) return descriptor.preview_factory ? descriptor.preview_factory(*preview) : nullptr;
  return descriptor.live_factory ? descriptor.live_factory() : nullptr;
}

WindowSize initial_size(const AppDescriptor& descriptor,
                        const std::optional<std::string>& preview) {
  if (!descriptor.window_size) return kDefaultSize;
  const std::optional<std::string_view> state =
      preview ? std::optional<std::string_view>(*preview) : std::nullopt;
  const WindowSize size = descriptor.window_size(state);
  if (size.width <= 0 || size.height <= 0) return kDefaultSize;
  return size;
}

void prepare_window(QWidget& window, const AppDescriptor& descriptor, WindowSize size) {
  window.setObjectName("vantry-window");
  window.setWindowTitle("Vantry");
  window.resize(size.width, size.height);
  if (!descriptor.resizable) window.setFixedSize(size.width, size.height);
  if (!descriptor.decorations) window.setWindowFlag(Qt::FramelessWindowHint);
}

void identify(const AppDescriptor& descriptor) {
  QApplication::setApplicationName(QStringLiteral("Vantry"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vantry"));
  QGuiApplication::setDesktopFileName(QString::fromStdString(descriptor.application_id));
}

// Runs the window until the event loop ends; every Qt object and the root
// are gone when it returns.
int run_application(const AppDescriptor& descriptor, const toolkit_qt::LaunchOptions& options) {
  if (options.screenshot_path) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::vector<std::string> storage = options.remaining;
  std::vector<char*> qt_argv;
  for (auto& argument : storage) qt_argv.push_back(argument.data());
  qt_argv.push_back(nullptr);
  int qt_argc = static_cast<int>(storage.size());
  QApplication application(qt_argc, qt_argv.data());
  identify(descriptor);
  toolkit_qt::apply_style(application);

  WidgetBox root = make_root(descriptor, options.preview_state);
  if (!root) {
    std::fprintf(stderr, "the application gave no window content\n");
    return 1;
  }
  QWidget window;
  prepare_window(window, descriptor, initial_size(descriptor, options.preview_state));
  auto scripted_picks = std::make_shared<toolkit_qt::detail::ScriptedPicks>();
  portal::set_picker_service(
      std::make_shared<toolkit_qt::detail::DialogPicker>(&window, scripted_picks));
  toolkit_qt::detail::install_clipboard();
  int code = 0;
  {
    toolkit_qt::Host host(std::move(root), window);
    const auto automation = toolkit_qt::detail::AutomationService::start(
        host, descriptor.application_id, scripted_picks);
    window.show();
    if (options.screenshot_path) {
      toolkit_qt::detail::start_screenshot(host, window,
                                           QString::fromStdString(*options.screenshot_path));
    }
    code = application.exec();
  }
  portal::set_picker_service(nullptr);
  toolkit_qt::detail::remove_clipboard();
  return code;
}

}  // namespace

namespace launch {

void run_or_exit(AppDescriptor descriptor, int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  auto options = toolkit_qt::parse_launch_args(arguments);
  if (!options) {
    std::fprintf(stderr, "%s\n", options.error().c_str());
    std::exit(2);
  }
  if (options->list_previews) {
    for (const auto& name : descriptor.preview_state_names) std::printf("%s\n", name.c_str());
    std::fflush(stdout);
    std::exit(0);
  }
  const int code = run_application(descriptor, *options);
  // Background threads are never joined and may still be running; leaving
  // without static destructors keeps them from touching torn-down globals.
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace launch

}  // namespace toolkit
