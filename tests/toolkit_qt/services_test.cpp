#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#include "clipboard.h"
#include "picker.h"
#include "toolkit/clipboard.h"

namespace toolkit_qt {
namespace {

using toolkit::portal::FileFilter;
using toolkit::portal::PickRequest;
using toolkit::portal::PickResult;

// Only ends a test that would otherwise hang; dialogs open slowly on a loaded
// machine.
constexpr auto kDeadline = std::chrono::seconds(60);

QFileDialog* wait_for_dialog() {
  const auto end = std::chrono::steady_clock::now() + kDeadline;
  while (std::chrono::steady_clock::now() < end) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
        return dialog;
    }
  }
  return nullptr;
}

std::optional<PickResult> wait_for_result(toolkit::portal::PickReceiver& receiver) {
  const auto end = std::chrono::steady_clock::now() + kDeadline;
  while (std::chrono::steady_clock::now() < end) {
    if (auto result = receiver.try_recv()) return result;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return std::nullopt;
}

TEST(Picker, NameFiltersComeFromTheRequestsTypes) {
  struct Case {
    PickRequest request;
    QStringList filters;
  };
  const std::vector<Case> cases = {
      {PickRequest::open("Print", "Open")
           .filter(FileFilter::make("Documents").mimetype("application/pdf")),
       {"Documents (*.pdf)"}},
      {PickRequest::open("Print", "Open")
           .filter(
               FileFilter::make("Documents").mimetype("application/pdf").mimetype("no/such-type"))
           .all_files(),
       {"Documents (*.pdf)", "All files (*)"}},
      {PickRequest::save("Save", "Save", "Scanned page.png"), {"All files (*)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(detail::name_filters(c.request), c.filters);
}

TEST(Picker, TheDialogAnswersOnceThroughTheReceiver) {
  auto service = std::make_shared<detail::DialogPicker>(nullptr);
  toolkit::portal::set_picker_service(service);
  QTemporaryDir directory;
  const QString target = directory.filePath("Scanned page.png");

  auto saved = PickRequest::save("Save page", "Save", "Scanned page.png").send();
  QFileDialog* dialog = wait_for_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  dialog->selectFile(target);
  QMetaObject::invokeMethod(dialog, "accept");  // as the accept button would
  auto chosen = wait_for_result(saved);
  ASSERT_TRUE(chosen.has_value());
  ASSERT_TRUE(std::holds_alternative<toolkit::portal::Chosen>(*chosen));
  EXPECT_EQ(std::get<toolkit::portal::Chosen>(*chosen).path, target.toStdString());

  auto opened = PickRequest::open("Print a document", "Open").send();
  dialog = wait_for_dialog();
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  auto cancelled = wait_for_result(opened);
  ASSERT_TRUE(cancelled.has_value());
  EXPECT_TRUE(std::holds_alternative<toolkit::portal::Cancelled>(*cancelled));
  EXPECT_FALSE(opened.try_recv().has_value());
  toolkit::portal::set_picker_service(nullptr);
}

bool dialog_visible() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QFileDialog*>(widget) && widget->isVisible()) return true;
  }
  return false;
}

TEST(Picker, ScriptedAnswersAreTakenInOrderInsteadOfTheDialog) {
  auto scripted = std::make_shared<detail::ScriptedPicks>();
  toolkit::portal::set_picker_service(std::make_shared<detail::DialogPicker>(nullptr, scripted));
  scripted->push(toolkit::portal::Chosen{"/srv/documents/report.pdf"});
  scripted->push(toolkit::portal::Cancelled{});
  scripted->push(toolkit::portal::PickFailed{"scripted failure"});

  auto first = PickRequest::open("Print a document", "Choose").send();
  auto second = PickRequest::save("Save page", "Save", "Scanned page.png").send();
  auto third = PickRequest::open("Print a document", "Choose").send();
  // Like a dialog's, the answer comes through the event loop, never during
  // the request itself.
  EXPECT_FALSE(first.try_recv().has_value());
  const auto chosen = wait_for_result(first);
  ASSERT_TRUE(chosen && std::holds_alternative<toolkit::portal::Chosen>(*chosen));
  EXPECT_EQ(std::get<toolkit::portal::Chosen>(*chosen).path, "/srv/documents/report.pdf");
  const auto cancelled = wait_for_result(second);
  EXPECT_TRUE(cancelled && std::holds_alternative<toolkit::portal::Cancelled>(*cancelled));
  const auto failed = wait_for_result(third);
  EXPECT_TRUE(failed && std::holds_alternative<toolkit::portal::PickFailed>(*failed));
  EXPECT_FALSE(dialog_visible());

  // With the queue empty, the dialog is back.
  auto fourth = PickRequest::open("Print a document", "Choose").send();
  QFileDialog* dialog = wait_for_dialog();
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  const auto dismissed = wait_for_result(fourth);
  EXPECT_TRUE(dismissed && std::holds_alternative<toolkit::portal::Cancelled>(*dismissed));
  toolkit::portal::set_picker_service(nullptr);
}

TEST(Clipboard, CopiesReachTheSystemClipboard) {
  detail::install_clipboard();
  toolkit::text_selection::clipboard_copy("Recognized text\nsecond line");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Recognized text\nsecond line");
  detail::remove_clipboard();
  toolkit::text_selection::clipboard_copy("ignored");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Recognized text\nsecond line");
}

}  // namespace
}  // namespace toolkit_qt
