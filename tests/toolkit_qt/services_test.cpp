/*
 * Tests the Qt side of the toolkit's portal services: the file picker dialog, its scripted answers
 * and the clipboard. A request goes through toolkit::portal to whatever set_picker_service
 * installed, and its answer arrives on a PickReceiver that the tests poll while wait_with_events
 * runs the event loop. Dialogs are driven directly: found among top-level widgets, given a name,
 * then accepted or rejected. ScriptedPicks is checked on an injected clock, and also inside
 * DialogPicker, where a pushed answer stands in for the user. Each test that installs a service
 * sets it back to nullptr.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#include "clipboard.h"
#include "picker.h"
#include "toolkit/clipboard.h"
#include "wait_events.h"

namespace toolkit_qt {
namespace {

using toolkit::portal::FileFilter;
using toolkit::portal::PickRequest;
using toolkit::portal::PickResult;

// Only ends a test that would otherwise hang; dialogs open slowly on a loaded
// machine.
constexpr auto kDeadline = std::chrono::seconds(60);

// The visible top-level widget of type T, once one shows.
template <typename T>
T* wait_for_visible() {
  // Scans the top-level widgets on each round until one of type T is visible; it returns nullptr
  // if kDeadline passes first.
  T* found = nullptr;
  test_support::wait_with_events(
      [&found] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          if (auto* typed = qobject_cast<T*>(widget); typed && typed->isVisible()) {
            found = typed;
            break;
          }
        }
        return found != nullptr;
      },
      kDeadline);
  return found;
}

QFileDialog* wait_for_dialog() { return wait_for_visible<QFileDialog>(); }

// try_recv's result is stored on each round and the wait stops once it holds a value; a timeout
// returns an empty optional.
std::optional<PickResult> wait_for_result(toolkit::portal::PickReceiver& receiver) {
  std::optional<PickResult> result;
  test_support::wait_with_events([&] { return (result = receiver.try_recv()).has_value(); },
                                 kDeadline);
  return result;
}

TEST(Picker, NameFiltersComeFromTheRequestsTypes) {
  struct Case {
    PickRequest request;
    QStringList filters;
  };
  // "application/pdf" becomes "*.pdf" while "no/such-type" adds no pattern. all_files() appends
  // "All files (*)", and a save request with no filters still gets "All files (*)".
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
  // accept is invoked as a slot, the same path the dialog's own button takes; selectFile has
  // already set the name.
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
  // A receiver answers once: after Cancelled, nothing more arrives.
  EXPECT_FALSE(opened.try_recv().has_value());
  toolkit::portal::set_picker_service(nullptr);
}

bool dialog_visible() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QFileDialog*>(widget) && widget->isVisible()) return true;
  }
  return false;
}

// The rules of a scripted answer, on a clock the test moves.
TEST(Picker, AScriptedAnswerIsForOnePickerOfItsKindForHalfAMinute) {
  using Mode = PickRequest::Mode;
  using detail::PickerKind;
  // Time starts at the clock's epoch, and the lambda reads now by reference, so adding to now
  // moves the picker's clock.
  auto now = detail::ScriptedPicks::Clock::time_point{};
  detail::ScriptedPicks picks([&now] { return now; });
  int told = 0;
  // told counts listener calls; the expected 5004 equals the number of push calls below, with no
  // count added by take or forget.
  picks.set_listener([&told] { ++told; });
  const auto path_of = [](const std::optional<PickResult>& answer) {
    const auto* chosen = answer ? std::get_if<toolkit::portal::Chosen>(&*answer) : nullptr;
    return chosen ? chosen->path.string() : std::string("none");
  };

  picks.push(PickerKind::kSave, toolkit::portal::Chosen{"/tmp/a.pdf"});
  EXPECT_EQ(path_of(picks.take(Mode::Open)), "none");  // not for an open picker
  EXPECT_EQ(path_of(picks.take(Mode::Save)), "/tmp/a.pdf");
  EXPECT_EQ(path_of(picks.take(Mode::Save)), "none");  // used once

  // One at a time: a second answer replaces the first.
  for (int i = 0; i < 5000; ++i) {
    picks.push(PickerKind::kAny, toolkit::portal::Chosen{"/tmp/" + std::to_string(i)});
  }
  EXPECT_EQ(path_of(picks.take(Mode::Open)), "/tmp/4999");
  EXPECT_EQ(path_of(picks.take(Mode::Save)), "none");

  picks.push(PickerKind::kOpen, toolkit::portal::Chosen{"/tmp/late.pdf"});
  // One second past kLifetime the answer has expired, yet one pushed and read exactly kLifetime
  // later still counts.
  now += detail::ScriptedPicks::kLifetime + std::chrono::seconds(1);
  EXPECT_EQ(path_of(picks.take(Mode::Open)), "none");  // expired
  picks.push(PickerKind::kOpen, toolkit::portal::Chosen{"/tmp/in-time.pdf"});
  now += detail::ScriptedPicks::kLifetime;
  EXPECT_EQ(path_of(picks.take(Mode::Open)), "/tmp/in-time.pdf");

  // forget drops a pending answer without it being taken.
  picks.push(PickerKind::kAny, toolkit::portal::Cancelled{});
  picks.forget();  // the page changed
  EXPECT_EQ(path_of(picks.take(Mode::Open)), "none");
  EXPECT_EQ(told, 5004);
}

QMessageBox* wait_for_question() { return wait_for_visible<QMessageBox>(); }

// Buttons are found by object name, such as "cancel" or "replace".
void press(QMessageBox* question, const char* button) {
  auto* found = question->findChild<QAbstractButton*>(QString::fromLatin1(button));
  ASSERT_NE(found, nullptr) << button;
  found->click();
}

// Lets queued work run a while, for checks that nothing arrived.
void pump() {
  // Ten rounds of up to 10 ms each give queued work about 100 ms to arrive.
  for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Each test gets a DialogPicker fed by its own ScriptedPicks, a folder holding report.pdf, and a
// locked.pdf made readable by its owner only.
class SavePicker : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit::portal::set_picker_service(std::make_shared<detail::DialogPicker>(nullptr, scripted));
    write("report.pdf");
    write("locked.pdf");
    QFile::setPermissions(directory.filePath("locked.pdf"), QFileDevice::ReadOwner);
  }
  // Closes any dialog a failed test left open, so the next test does not find it.
  void TearDown() override {
    toolkit::portal::set_picker_service(nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(widget) && widget->isVisible()) widget->close();
    }
    pump();
  }
  void write(const QString& name) {
    QFile file(directory.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier");
  }
  std::string path(const char* name) const { return directory.filePath(name).toStdString(); }
  // Types a name into the dialog's name field, in the test's folder.
  void type_name(QFileDialog* dialog, const char* name) const {
    // Setting the directory makes the typed name resolve inside the test folder; the name field is
    // found by the object name "fileNameEdit".
    dialog->setDirectory(directory.path());
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromLatin1(name));
  }
  // added_extension("pdf") turns a typed "report" into report.pdf.
  static toolkit::portal::PickReceiver request() {
    return PickRequest::save("Save scanned document", "Save", "Scanned document.pdf")
        .added_extension("pdf")
        .send();
  }

  // scripted is shared with the installed DialogPicker, so tests can push answers after SetUp.
  QTemporaryDir directory;
  std::shared_ptr<detail::ScriptedPicks> scripted = std::make_shared<detail::ScriptedPicks>();
};

// Typing "report" where report.pdf exists asks about report.pdf; so does a
// read-only file. Cancelling the question keeps the dialog open.
TEST_F(SavePicker, ANameIsConfirmedWithTheExtensionThatWillBeAdded) {
  // "report" collides with report.pdf once the extension is added, and locked.pdf is read-only;
  // both must bring up the replace question.
  for (const char* typed : {"report", "locked.pdf"}) {
    auto receiver = request();
    QFileDialog* dialog = wait_for_dialog();
    ASSERT_NE(dialog, nullptr) << typed;
    type_name(dialog, typed);
    QMetaObject::invokeMethod(dialog, "accept");
    QMessageBox* question = wait_for_question();
    ASSERT_NE(question, nullptr) << typed;
    // The first letter tells the two typed names apart.
    EXPECT_TRUE(question->text().contains(typed[0] == 'r' ? "report.pdf" : "locked.pdf"))
        << question->text().toStdString();
    press(question, "cancel");
    pump();
    EXPECT_FALSE(receiver.try_recv().has_value()) << typed;
    EXPECT_TRUE(dialog->isVisible()) << typed;

    QMetaObject::invokeMethod(dialog, "accept");
    question = wait_for_question();
    ASSERT_NE(question, nullptr) << typed;
    press(question, "replace");
    const auto chosen = wait_for_result(receiver);
    ASSERT_TRUE(chosen && std::holds_alternative<toolkit::portal::Chosen>(*chosen)) << typed;
    EXPECT_EQ(std::get<toolkit::portal::Chosen>(*chosen).path,
              path(typed[0] == 'r' ? "report.pdf" : "locked.pdf"));
  }

  // A name where nothing is gets the extension and no question.
  auto receiver = request();
  QFileDialog* dialog = wait_for_dialog();
  ASSERT_NE(dialog, nullptr);
  // "fresh" matches no file, so it becomes fresh.pdf with no question.
  type_name(dialog, "fresh");
  QMetaObject::invokeMethod(dialog, "accept");
  const auto chosen = wait_for_result(receiver);
  ASSERT_TRUE(chosen && std::holds_alternative<toolkit::portal::Chosen>(*chosen));
  EXPECT_EQ(std::get<toolkit::portal::Chosen>(*chosen).path, path("fresh.pdf"));
}

TEST_F(SavePicker, AScriptedNameMeetsTheSameQuestion) {
  // A scripted name also gets the extension, report → report.pdf, and so meets the same question
  // as a typed one.
  scripted->push(detail::PickerKind::kSave, toolkit::portal::Chosen{path("report")});
  auto receiver = request();
  QMessageBox* question = wait_for_question();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->text().contains("report.pdf")) << question->text().toStdString();
  press(question, "cancel");
  pump();
  EXPECT_FALSE(receiver.try_recv().has_value());
  // The user is left in the dialog, with the name, to choose another.
  QFileDialog* dialog = wait_for_dialog();
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  const auto cancelled = wait_for_result(receiver);
  EXPECT_TRUE(cancelled && std::holds_alternative<toolkit::portal::Cancelled>(*cancelled));

  // Where no file is in the way no dialog opens.
  scripted->push(detail::PickerKind::kAny, toolkit::portal::Chosen{path("fresh")});
  auto answered = request();
  const auto chosen = wait_for_result(answered);
  ASSERT_TRUE(chosen && std::holds_alternative<toolkit::portal::Chosen>(*chosen));
  EXPECT_EQ(std::get<toolkit::portal::Chosen>(*chosen).path, path("fresh.pdf"));
  EXPECT_FALSE(dialog_visible());
}

TEST_F(SavePicker, AnAnswerForTheOtherKindWaitsAndAnOpenDialogTakesItsOwn) {
  // A kSave answer does not suit an open request, so it stays queued and a dialog opens instead.
  scripted->push(detail::PickerKind::kSave, toolkit::portal::Chosen{path("fresh")});
  auto opened = PickRequest::open("Print a document", "Choose").send();
  // Like a dialog's, the answer comes through the event loop, never during
  // the request itself.
  EXPECT_FALSE(opened.try_recv().has_value());
  QFileDialog* dialog = wait_for_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);

  // Given while the dialog is open, an answer of its kind answers it.
  scripted->push(detail::PickerKind::kOpen, toolkit::portal::Chosen{path("report.pdf")});
  const auto chosen = wait_for_result(opened);
  ASSERT_TRUE(chosen && std::holds_alternative<toolkit::portal::Chosen>(*chosen));
  EXPECT_EQ(std::get<toolkit::portal::Chosen>(*chosen).path, path("report.pdf"));

  // Cancelled and PickFailed pass through as they are; only the variant index is compared.
  for (const PickResult& answer :
       {PickResult{toolkit::portal::Cancelled{}}, PickResult{toolkit::portal::PickFailed{"x"}}}) {
    scripted->push(detail::PickerKind::kAny, answer);
    auto receiver = request();
    const auto result = wait_for_result(receiver);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->index(), answer.index());
  }
  EXPECT_FALSE(dialog_visible());
}

TEST(Clipboard, CopiesReachTheSystemClipboard) {
  // After remove_clipboard, copies no longer reach the system clipboard, so the earlier text
  // stays.
  detail::install_clipboard();
  toolkit::text_selection::clipboard_copy("Recognized text\nsecond line");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Recognized text\nsecond line");
  detail::remove_clipboard();
  toolkit::text_selection::clipboard_copy("ignored");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Recognized text\nsecond line");
}

}  // namespace
}  // namespace toolkit_qt
