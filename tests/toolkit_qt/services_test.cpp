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

QFileDialog* wait_for_dialog() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < end) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    }
  }
  return nullptr;
}

std::optional<PickResult> wait_for_result(toolkit::portal::PickReceiver& receiver) {
  for (int attempt = 0; attempt < 100; ++attempt) {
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
      {PickRequest::open("Print", "Open").filter(FileFilter::make("Documents").mimetype("application/pdf")),
       {"Documents (*.pdf)"}},
      {PickRequest::open("Print", "Open")
           .filter(FileFilter::make("Documents").mimetype("application/pdf").mimetype("no/such-type"))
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
