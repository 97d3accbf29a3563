// Quitting while the print page's preview is being drawn: the application
// object goes while the preview thread still works, and the program must
// still end cleanly (it aborted with "QFontDatabase: Must construct a
// QGuiApplication" when the thread drew text itself).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "descendants.h"
#include "fakes.h"
#include "operations/preview_render.h"
#include "operations/runner.h"
#include "surface/vantry.h"
#include "toolkit/portal.h"
#include "toolkit_qt/host.h"
#include "wait_events.h"

namespace {

using namespace std::chrono_literals;

// Answers every picker at once with one file, as a user quick with the
// dialog would.
class Answering final : public toolkit::portal::PickerService {
 public:
  explicit Answering(std::filesystem::path path) : path_(std::move(path)) {}
  void pick(toolkit::portal::PickRequest,
            toolkit::Sender<toolkit::portal::PickResult> reply) override {
    reply.send(toolkit::portal::Chosen{path_});
  }

 private:
  std::filesystem::path path_;
};

// Runs the window as the program does, picks a text file, quits while its
// preview is drawn, and ends the process with 0 once the preview thread is
// done, or with 1 when a step did not happen.
[[noreturn]] void quit_while_a_text_preview_draws(const std::filesystem::path& text) {
  int argc = 1;
  char name[] = "quit-test";
  char* argv[] = {name, nullptr};
  auto* application = new QApplication(argc, argv);
  toolkit::portal::set_picker_service(std::make_shared<Answering>(text));
  auto service = std::make_shared<vantry::testing::FakeService>();
  auto root = std::make_unique<vantry::Vantry>(
      vantry::Services{service,
                       vantry::make_thread_runner(),
                       vantry::make_preview_renderer(VANTRY_THUMBNAIL_HELPER),
                       {}});
  const auto sender = root->sender;
  const vantry::Vantry* shown = root.get();
  auto window = std::make_unique<QWidget>();
  auto host = std::make_unique<toolkit_qt::Host>(std::move(root), *window);
  window->show();
  if (!test_support::wait_with_events([&] { return !shown->refresh_task.has_value(); }, 90s))
    std::_Exit(1);
  sender.send(vantry::ChooseDocument{});
  if (!test_support::wait_with_events(
          [] { return test_support::descendant_runs("vantry-thumbnail"); }, 90s))
    std::_Exit(1);

  // Ctrl+Q: the window closes, the event loop ends, and the launcher tears
  // down the window, the root and the application object in this order.
  host.reset();
  window.reset();
  toolkit::portal::set_picker_service(nullptr);
  delete application;
  if (!test_support::wait_with_events(
          [] { return !test_support::thread_runs("orva-print-preview"); }, 90s))
    std::_Exit(1);
  std::_Exit(0);
}

TEST(QuitDuringPreview, QuittingWhileATextPreviewIsDrawnEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  const std::filesystem::path text = directory.filePath("notes.txt").toStdString();
  {
    std::ofstream out(text);
    for (int line = 0; line < 60; ++line) out << "Line " << line << " of a letter to print\n";
  }
  EXPECT_EXIT(quit_while_a_text_preview_draws(text), ::testing::ExitedWithCode(0), "");
}

}  // namespace
