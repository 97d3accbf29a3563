#include "toolkit/launch.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "accessible_names.h"
#include "automation_service.h"
#include "change_signals.h"
#include "clipboard.h"
#include "close_guard.h"
#include "desktop_notices.h"
#include "focus_keeper.h"
#include "page_summary.h"
#include "picker.h"
#include "screenshot.h"
#include "shortcuts.h"
#include "single_instance.h"
#include "stray_wheel.h"
#include "toolkit/portal.h"
#include "toolkit_qt/host.h"
#include "toolkit_qt/launch_args.h"
#include "toolkit_qt/style.h"
#include "window_state.h"

namespace toolkit {

namespace {

constexpr WindowSize kDefaultSize{1280, 800};

// The name the program was started by, without its folder, for messages.
std::string program_name(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty()) return "vantry";
  const std::size_t slash = arguments[0].rfind('/');
  return slash == std::string::npos ? arguments[0] : arguments[0].substr(slash + 1);
}

WidgetBox make_root(const AppDescriptor& descriptor, const std::optional<std::string>& preview) {
  if (preview) return descriptor.preview_factory ? descriptor.preview_factory(*preview) : nullptr;
  return descriptor.live_factory ? descriptor.live_factory() : nullptr;
}

WindowSize initial_size(const AppDescriptor& descriptor, const toolkit_qt::LaunchOptions& options) {
  if (options.window_size) return {options.window_size->first, options.window_size->second};
  if (!descriptor.window_size) return kDefaultSize;
  const auto& preview = options.preview_state;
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
  const QString id = QString::fromStdString(descriptor.application_id);
  QGuiApplication::setDesktopFileName(id);
  // The program may carry its icon as a resource; an installed theme icon
  // of the same name serves otherwise.
  const QString bundled = QStringLiteral(":/application/%1.svg").arg(id);
  QApplication::setWindowIcon(QFile::exists(bundled) ? QIcon(bundled) : QIcon::fromTheme(id));
}

// One window per desktop: a start while another instance owns the bus name
// brings that window forward instead. Returns the exit code when this start
// is to end here.
std::optional<int> hand_over_to_other_instance(const AppDescriptor& descriptor,
                                               toolkit_qt::detail::OtherInstance found) {
  switch (found) {
    case toolkit_qt::detail::OtherInstance::kNone:
      return std::nullopt;
    case toolkit_qt::detail::OtherInstance::kActivated:
      return 0;
    case toolkit_qt::detail::OtherInstance::kUnanswered:
      break;
  }
  std::fprintf(stderr, "%s runs already but did not answer on the session bus\n",
               descriptor.application_id.c_str());
  return 1;
}

// Hands over to a running instance before anything needs a display, so a
// second start from a terminal without one (or with a broken one) still
// brings the first window forward instead of failing. Only a
// QCoreApplication exists meanwhile.
std::optional<int> hand_over_before_display(const AppDescriptor& descriptor) {
  static char program[] = "vantry";
  int argc = 1;
  char* argv[] = {program, nullptr};
  const QCoreApplication core(argc, argv);
  return hand_over_to_other_instance(
      descriptor,
      toolkit_qt::detail::activate_other_instance_on_own_connection(descriptor.application_id));
}

// The window state is only kept for the live window the user sizes: a
// preview or a screenshot has the size its state names.
std::optional<persist::Store> window_store(const AppDescriptor& descriptor,
                                           const toolkit_qt::LaunchOptions& options) {
  if (options.preview_state || options.screenshot_path || options.window_size) return std::nullopt;
  if (!descriptor.resizable) return std::nullopt;
  if (!descriptor.persisted_state_opener) return std::nullopt;
  return descriptor.persisted_state_opener(descriptor.application_id);
}

// Keyboard use, screen reader names and the wheel, for the rendered pages.
void equip_window(QWidget& window, toolkit_qt::Host& host) {
  new toolkit_qt::detail::EnterPresses(&window);
  new toolkit_qt::detail::FocusKeeper(host);
  new toolkit_qt::detail::StrayWheel(window);
  toolkit_qt::detail::install_shortcuts(window, [&host] { return host.content(); });
  new toolkit_qt::detail::CloseGuard(host, window);
  QObject::connect(&host, &toolkit_qt::Host::rendered, &host,
                   [&host] { toolkit_qt::detail::name_shared_buttons(host.content()); });
  toolkit_qt::detail::name_shared_buttons(host.content());
}

// A scripted picker answer is meant for the page it was given on.
void forget_picks_on_page_change(toolkit_qt::Host& host,
                                 std::shared_ptr<toolkit_qt::detail::ScriptedPicks> picks) {
  if (!picks) return;
  // The host names the page (by its first heading, as the summary does)
  // whenever it rebuilds it, so nothing is walked on a cycle that left the
  // page alone.
  QObject::connect(&host, &toolkit_qt::Host::rendered, &host,
                   [&host, picks, page = host.shown_page()]() mutable {
                     if (host.shown_page() == page) return;
                     picks->forget();
                     page = host.shown_page();
                   });
}

// Publishes the window on the session bus and runs it until the event loop
// ends; a start that lost the bus name to another one hands over instead.
int serve(QApplication& application, QWidget& window, WidgetBox root,
          const AppDescriptor& descriptor, const toolkit_qt::LaunchOptions& options,
          std::shared_ptr<toolkit_qt::detail::ScriptedPicks> picks, bool single_instance,
          const std::optional<persist::Store>& store) {
  toolkit_qt::Host host(std::move(root), window);
  equip_window(window, host);
  // Exported before the bus name is taken: a client that started us
  // through the bus calls as soon as the name appears.
  const auto app_service =
      toolkit_qt::detail::ApplicationService::start(window, descriptor.application_id);
  const auto automation =
      toolkit_qt::detail::AutomationService::start(host, descriptor.application_id, picks);
  if (single_instance && app_service && !automation) {
    const auto found = toolkit_qt::detail::activate_other_instance(descriptor.application_id);
    if (auto code = hand_over_to_other_instance(descriptor, found)) return *code;
  }
  toolkit_qt::detail::ChangeSignals changes(
      host, [service = automation.get()](const toolkit_qt::detail::PageSummary& summary) {
        if (service) service->announce_change(summary);
      });
  forget_picks_on_page_change(host, picks);
  window.show();
  if (options.screenshot_path) {
    toolkit_qt::detail::start_screenshot(host, window,
                                         QString::fromStdString(*options.screenshot_path));
  }
  const int code = application.exec();
  if (store) toolkit_qt::detail::remember_window(window, *store);
  return code;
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
  // Screenshots and previews are tools beside the real window, so they
  // never hand over to it.
  const bool single_instance =
      descriptor.single_instance && !options.screenshot_path && !options.preview_state;
  if (single_instance) {
    if (auto code = hand_over_before_display(descriptor)) return *code;
  }
  QApplication application(qt_argc, qt_argv.data());
  identify(descriptor);
  toolkit_qt::apply_style(application);

  WidgetBox root = make_root(descriptor, options.preview_state);
  if (!root) {
    std::fprintf(stderr, "the application gave no window content\n");
    return 1;
  }
  QWidget window;
  prepare_window(window, descriptor, initial_size(descriptor, options));
  const auto store = window_store(descriptor, options);
  if (store) toolkit_qt::detail::restore_window(window, *store);
  auto scripted_picks = std::make_shared<toolkit_qt::detail::ScriptedPicks>();
  portal::set_picker_service(
      std::make_shared<toolkit_qt::detail::DialogPicker>(&window, scripted_picks));
  toolkit_qt::detail::install_clipboard();
  toolkit_qt::detail::install_desktop_notices();
  const int code = serve(application, window, std::move(root), descriptor, options, scripted_picks,
                         single_instance, store);
  portal::set_picker_service(nullptr);
  toolkit_qt::detail::remove_clipboard();
  toolkit_qt::detail::remove_desktop_notices();
  return code;
}

}  // namespace

namespace launch {

void run_or_exit(AppDescriptor descriptor, int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  const std::string program = program_name(arguments);
  auto options = toolkit_qt::parse_launch_args(arguments);
  if (!options) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(),
                 options.error().c_str(), program.c_str());
    std::exit(2);
  }
  if (options->help || options->version) {
    const std::string text = options->help ? toolkit_qt::launch_help_text(program)
                                           : toolkit_qt::launch_version_text(program);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    std::exit(0);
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
