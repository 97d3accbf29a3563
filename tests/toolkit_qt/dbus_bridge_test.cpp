// Drives the demo program over a private session bus, only through
// vantryctl (and dbus-send for calls vantryctl would never make).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <thread>
#include "environment.h"
#include "wait.h"

namespace {

// SetUp puts this id into both VANTRY_APP_ID and VANTRY_DEMO_APP_ID, and the raw dbus-send calls
// use it as their destination name.
constexpr const char* kAppId = "org.vantry.BridgeTest";

// The result of one child process. exit_code stays -1 and both texts stay empty when run() gave up
// on a process that did not finish.
struct Outcome {
  int exit_code = -1;
  QString out;
  QString errors;
};

class BridgeTest : public ::testing::Test {
 protected:
  // Skips the whole test when no dbus-daemon is installed. Otherwise it starts the private bus
  // first, because start_bus replaces environment_ wholesale and the app-id inserts must come
  // after it.
  void SetUp() override {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
      VANTRY_SKIP_WITHOUT("dbus-daemon is not installed");
    ASSERT_TRUE(directory_.isValid());
    start_bus();
    environment_.insert("VANTRY_APP_ID", kAppId);
    environment_.insert("VANTRY_DEMO_APP_ID", kAppId);
    // Offscreen rendering lets the window run with no display attached.
    environment_.insert("QT_QPA_PLATFORM", "offscreen");
    window_.setProcessEnvironment(environment_);
    window_.start(QStringLiteral(VANTRY_DEMO_APP), {});
    // The window starts asynchronously, so the test waits until `show` prints the expected text
    // before any test body talks to it.
    ASSERT_TRUE(wait_for_page("Printing now")) << "the window never answered";
  }

  void TearDown() override {
    // Kills the window, then the bus, waiting up to 5 s for each; a process already stopped is
    // skipped.
    for (QProcess* process : {&window_, &bus_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished(5000);
    }
  }

  void start_bus() {
    // The bus listens on a socket inside the temporary directory, so the socket goes away with the
    // test.
    const QString address = "unix:path=" + directory_.filePath("bus");
    bus_.start("dbus-daemon",
               {"--session", "--nofork", "--print-address=1", "--address=" + address});
    // With --print-address=1 the daemon writes its address as the first line on stdout. The first
    // readable output therefore marks it as started, and that line becomes
    // DBUS_SESSION_BUS_ADDRESS in a copy of the system environment.
    ASSERT_TRUE(bus_.waitForReadyRead(30000)) << "dbus-daemon did not start";
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(bus_.readLine()).trimmed());
  }

  // Runs a program to completion with the test's environment, optionally in a given working
  // directory. A program still running after 60 s is killed and an empty Outcome is returned. An
  // abnormal exit also reports -1, so only a normal exit yields the real exit code.
  Outcome run(const QString& program, const QStringList& arguments,
              const QString& working_directory = {}) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    if (!working_directory.isEmpty()) process.setWorkingDirectory(working_directory);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  // VANTRYCTL must expand to a string literal, since QStringLiteral accepts nothing else.
  Outcome ctl(const QStringList& arguments) { return run(QStringLiteral(VANTRYCTL), arguments); }

  // Waits for the page up to a deadline that a loaded machine still meets.
  bool wait_for_page(const QString& text) {
    // Polls `show` every 100 ms for up to 90 s. It stops early if the window process has exited
    // and then returns false, rather than waiting out the deadline.
    bool shown = false;
    test_support::wait_until(
        [&] {
          shown = ctl({"show"}).out.contains(text);
          return shown || window_.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(90), test_support::every(std::chrono::milliseconds(100)));
    return shown;
  }

  QTemporaryDir directory_;
  QProcess bus_;
  QProcess window_;
  QProcessEnvironment environment_;
};

TEST_F(BridgeTest, VantryctlListsPressesSelectsAndReadsThePage) {
  // `resources` lists the demo resource and its controls. The cancel control is listed twice, once
  // for each occurrence on the page, and --json output begins with the demo resource's object.
  const Outcome listing = ctl({"resources"});
  ASSERT_EQ(listing.exit_code, 0) << listing.errors.toStdString();
  EXPECT_TRUE(listing.out.contains("demo  \"Demo\"  (demo.app)"));
  EXPECT_EQ(listing.out.count("orva.control:sample.job.cancel  \"Cancel\""), 2);
  EXPECT_TRUE(ctl({"resources", "--json"}).out.startsWith("[{\"id\":\"demo\""));

  // --occurrence 1 picks the cancel button numbered 1, and the page's note records the press with
  // the suffix #1.
  EXPECT_EQ(ctl({"press", "sample.job.cancel", "--occurrence", "1"}).exit_code, 0);
  // A press reaches the page only through the root's channel and the rebuild that follows, so the
  // page is polled rather than read once.
  EXPECT_TRUE(wait_for_page("\"Last: pressed sample.job.cancel#1\""));
  EXPECT_EQ(ctl({"invoke", "orva.control:sample.refresh", "invoke"}).exit_code, 0);
  EXPECT_TRUE(wait_for_page("\"Last: pressed sample.refresh\""));
  EXPECT_EQ(ctl({"invoke", "demo", "refresh"}).exit_code, 0);
  EXPECT_TRUE(
      ctl({"show"}).out.contains("\"Last: operation refresh\""));  // handled before the reply
  EXPECT_EQ(ctl({"select", "sample.resolution.select", "2"}).exit_code, 0);
  EXPECT_TRUE(ctl({"show"}).out.contains("(selected 2)"));
  // The raw operation form takes kind 1, an operation name and a JSON payload. Here it selects
  // index 0 of the same control that `select` just set to 2.
  EXPECT_EQ(ctl({"operation", "1", "orva.ui.segmented.select",
                 R"({"control":"sample.resolution.select","index":0})"})
                .exit_code,
            0);
  EXPECT_TRUE(ctl({"show"}).out.contains("(selected 0)"));
}

TEST_F(BridgeTest, RefusalsPrintTheShortTextAndExitNonZero) {
  struct Case {
    QStringList arguments;
    int exit_code;
    QString text;
  };
  const std::vector<Case> cases = {
      {{"invoke", "demo", "fail"}, 1, "demo operation failed"},
      {{"invoke", "demo", "nothing"}, 1, "no action \"nothing\" on resource \"demo\""},
      {{"operation", "1", "other.operation", "\"x\""}, 1, "not handled"},
      {{"press", "sample.nothing"}, 1, "no button \"sample.nothing\""},
      {{"select", "sample.resolution.select", "9"}, 1, "segment index out of range"},
      {{"operation", "one", "demo.operation", "\"refresh\""}, 2, "KIND must be a whole number"},
      {{"press"}, 2, "usage"},
      {{"--app-id", "org.vantry.Absent", "show"}, 1, "Vantry is not running"},
  };
  // Exit code 1 marks a refusal reported after vantryctl tried the call, while 2 marks a usage
  // error vantryctl catches itself, such as a missing argument or a KIND that is not a whole
  // number. An unknown app id gives 1 with the "not running" text.
  for (const auto& c : cases) {
    const Outcome outcome = ctl(c.arguments);
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(outcome.errors.contains(c.text)) << outcome.errors.toStdString();
  }
}

TEST_F(BridgeTest, MalformedCallsGetErrorsAndTheWindowCarriesOn) {
  const QString path = "/org/vantry/Automation";
  const QStringList bad_calls[] = {
      {"--session", "--print-reply", QString("--dest=") + kAppId, path,
       "org.vantry.Automation1.Press", "int32:5"},
      {"--session", "--print-reply", QString("--dest=") + kAppId, path,
       "org.vantry.Automation1.Select", "string:sample.resolution.select", "int32:-4"},
      {"--session", "--print-reply", QString("--dest=") + kAppId, path,
       "org.vantry.Automation1.Nothing"},
  };
  // Each raw call has a wrong argument type, a negative index or an unknown method, and dbus-send
  // must report failure for every one of them.
  for (const auto& arguments : bad_calls) {
    EXPECT_NE(run("dbus-send", arguments).exit_code, 0) << arguments.join(' ').toStdString();
  }
  // A 70 KiB payload is refused with "too long" instead of being delivered.
  const Outcome huge = ctl({"operation", "1", "demo.operation", QString(70 * 1024, 'a')});
  EXPECT_EQ(huge.exit_code, 1);
  EXPECT_TRUE(huge.errors.contains("too long"));
  // D-Bus carries only UTF-8, so text that is not reaches the window as JSON
  // escapes JSON refuses, or as replacement characters.
  const QStringList odd_calls[] = {
      {"operation", "1", "orva.ui.control.invoke", R"("\udc80")"},
      {"operation", "1", "orva.ui.dropdown.choose", R"({"control":"\ud800","value":"x"})"},
      {"operation", "1", "orva.ui.dropdown.choose", R"({"control":"sample.printer","value":"%"})"},
      {"operation", "1", "orva.ui.number.set", R"({"control":"sample.copies","value":"\udfff"})"},
      {"press", QString::fromUtf8("sample.\xef\xbf\xbd%E9")},
      {"set", "sample.printer", QString::fromUtf8("Caf\xef\xbf\xbd")},
  };
  for (const auto& arguments : odd_calls) {
    // Each of these calls is refused with exit 1, whatever part of its text is odd.
    EXPECT_EQ(ctl(arguments).exit_code, 1) << arguments.join(' ').toStdString();
  }
  // The final `show` proves the window is still answering after all the bad input.
  EXPECT_TRUE(ctl({"show"}).out.contains("Printing now"));
}

TEST_F(BridgeTest, VantryctlSetsControlsAndShowsTheirValues) {
  // One `set` command serves three kinds of control, taking a number, "on" and an option value
  // respectively.
  EXPECT_EQ(ctl({"set", "sample.copies", "4"}).exit_code, 0);
  EXPECT_EQ(ctl({"set", "sample.two-sided", "on"}).exit_code, 0);
  EXPECT_EQ(ctl({"set", "sample.printer", "photo"}).exit_code, 0);
  const QString page = ctl({"show"}).out;
  EXPECT_TRUE(page.contains("NumberInput [sample.copies] (value 4)")) << page.toStdString();
  EXPECT_TRUE(page.contains("Toggle [sample.two-sided] \"Print on both sides\" (on)"));
  EXPECT_TRUE(page.contains(
      "Dropdown [sample.printer] \"Office Laser\" \"Photo Inkjet\" (value \"photo\")"));
  // The raw toggle operation turns off the switch that `set` turned on, and `show` reflects the
  // change.
  EXPECT_EQ(
      ctl({"operation", "1", "orva.ui.toggle.set", R"({"control":"sample.two-sided","on":false})"})
          .exit_code,
      0);
  EXPECT_TRUE(
      ctl({"show"}).out.contains("Toggle [sample.two-sided] \"Print on both sides\" (off)"));

  // 150 is refused as out of range, the cut-off JSON is refused, and `set` with no value is a
  // usage error. The final `show` confirms the earlier value 4 survived all three.
  const Outcome too_many = ctl({"set", "sample.copies", "150"});
  EXPECT_EQ(too_many.exit_code, 1);
  EXPECT_TRUE(too_many.errors.contains("number out of range"));
  const Outcome broken = ctl({"operation", "1", "orva.ui.number.set", "{\"control\":"});
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_TRUE(broken.errors.contains("control payload must be a JSON object"));
  EXPECT_EQ(ctl({"set", "sample.copies"}).exit_code, 2);
  EXPECT_TRUE(ctl({"show"}).out.contains("NumberInput [sample.copies] (value 4)"));
}

TEST_F(BridgeTest, ScriptedPickerAnswersReachTheNextRequest) {
  // vantryctl runs inside here/, so the relative name it queues becomes a path under that
  // directory, as the expected note shows.
  QDir(directory_.path()).mkdir("here");
  const Outcome queued =
      run(QStringLiteral(VANTRYCTL), {"pick", "Quarterly report.pdf"}, directory_.filePath("here"));
  ASSERT_EQ(queued.exit_code, 0) << queued.errors.toStdString();
  // In the demo, pressing Print opens the picker, which takes the queued answer and reports it in
  // the page's note.
  EXPECT_EQ(ctl({"press", "sample.print"}).exit_code, 0);
  EXPECT_TRUE(
      wait_for_page("\"Last: picked " + directory_.filePath("here/Quarterly report.pdf") + "\""));

  // --cancel and --fail queue those outcomes instead of a name, and the next picker opened reports
  // each of them.
  EXPECT_EQ(ctl({"pick", "--cancel"}).exit_code, 0);
  EXPECT_EQ(ctl({"press", "sample.print"}).exit_code, 0);
  EXPECT_TRUE(wait_for_page("\"Last: pick cancelled\""));
  EXPECT_EQ(ctl({"pick", "--fail"}).exit_code, 0);
  EXPECT_EQ(ctl({"press", "sample.print"}).exit_code, 0);
  EXPECT_TRUE(wait_for_page("\"Last: pick failed\""));

  // An answer for a save picker leaves the open picker to the user; one
  // for open pickers, given while it is open, answers it.
  EXPECT_EQ(ctl({"pick", "--save", directory_.filePath("saved.pdf")}).exit_code, 0);
  EXPECT_EQ(ctl({"press", "sample.print"}).exit_code, 0);
  EXPECT_EQ(ctl({"pick", "--open", directory_.filePath("opened.pdf")}).exit_code, 0);
  EXPECT_TRUE(wait_for_page("\"Last: picked " + directory_.filePath("opened.pdf") + "\""));

  // Each of these pick commands is a usage error with exit 2: no name, an unknown option, --save
  // with no name, or two picker kinds at once.
  EXPECT_EQ(ctl({"pick"}).exit_code, 2);
  EXPECT_EQ(ctl({"pick", "--later"}).exit_code, 2);
  EXPECT_EQ(ctl({"pick", "--save"}).exit_code, 2);
  EXPECT_EQ(ctl({"pick", "--open", "--save", "a.pdf"}).exit_code, 2);
  // dbus-send can send what vantryctl would never send, an unknown picker kind or a relative path,
  // which shows the bridge itself refuses both.
  const Outcome sideways =
      run("dbus-send",
          {"--session", "--print-reply", QString("--dest=") + kAppId, "/org/vantry/Automation",
           "org.vantry.Automation1.AnswerPicker", "string:sideways", "string:cancel", "string:"});
  EXPECT_NE(sideways.exit_code, 0);
  EXPECT_TRUE(sideways.errors.contains("picker must be open, save or any"))
      << sideways.errors.toStdString();
  const Outcome raw =
      run("dbus-send",
          {"--session", "--print-reply", QString("--dest=") + kAppId, "/org/vantry/Automation",
           "org.vantry.Automation1.ScriptPicker", "string:path", "string:relative.pdf"});
  EXPECT_NE(raw.exit_code, 0);
  EXPECT_TRUE(raw.errors.contains("path must be absolute")) << raw.errors.toStdString();
}

// A Latin-1 name ("caf\xe9.pdf") cannot travel as a D-Bus string; vantryctl
// sends the bytes from its command line as they are.
TEST_F(BridgeTest, ANameThatIsNotUtf8ReachesThePickerAsItsBytes) {
  QDir(directory_.path()).mkdir("here");
  // The shell makes the argument, since this process can hand a program
  // only names that are UTF-8.
  const Outcome queued =
      run("sh", {"-c", "exec \"$0\" pick \"$(printf 'caf\\351.pdf')\"", QStringLiteral(VANTRYCTL)},
          directory_.filePath("here"));
  // The shell builds the argument and then replaces itself with vantryctl, which gets the raw
  // bytes as its first argument through $0.
  ASSERT_EQ(queued.exit_code, 0) << queued.errors.toStdString();
  EXPECT_EQ(ctl({"press", "sample.print"}).exit_code, 0);
  // The byte that is not UTF-8 comes back %-escaped in the page's note, as the expected path
  // shows.
  EXPECT_TRUE(wait_for_page("\"Last: picked " + directory_.filePath("here/caf%E9.pdf") + "\""));

  // "/t\xe9" and a name with a NUL byte in it, given straight to the bridge.
  const auto answer_bytes = [this](const QString& bytes) {
    // Sends a path as a raw byte array, a type D-Bus does not require to be UTF-8; `bytes` is
    // dbus-send's comma-separated byte list.
    return run("dbus-send", {"--session", "--print-reply", QString("--dest=") + kAppId,
                             "/org/vantry/Automation", "org.vantry.Automation1.AnswerPickerBytes",
                             "string:open", "string:path", "array:byte:" + bytes});
  };
  const Outcome sent = answer_bytes("0x2f,0x74,0xe9");
  ASSERT_EQ(sent.exit_code, 0) << sent.errors.toStdString();
  EXPECT_EQ(ctl({"press", "sample.print"}).exit_code, 0);
  EXPECT_TRUE(wait_for_page("\"Last: picked /t%E9\""));
  // A byte array with a zero byte inside cannot be a file path, so the bridge refuses it.
  const Outcome cut = answer_bytes("0x2f,0x61,0x00,0x62");
  EXPECT_NE(cut.exit_code, 0);
  EXPECT_TRUE(cut.errors.contains("path holds a NUL byte")) << cut.errors.toStdString();
}

TEST_F(BridgeTest, ScreenshotWritesTheWindowWhereTheCallerMeantIt) {
  const QString absolute = directory_.filePath("absolute.png");
  const Outcome written = ctl({"screenshot", absolute});
  ASSERT_EQ(written.exit_code, 0) << written.errors.toStdString();
  // With no preview, the demo asks for a 1280 x 800 window, and the screenshot has exactly that
  // size.
  EXPECT_EQ(QImage(absolute).size(), QSize(1280, 800));

  // The window runs elsewhere; a relative name is the caller's.
  QDir(directory_.path()).mkdir("here");
  const Outcome relative =
      run(QStringLiteral(VANTRYCTL), {"screenshot", "relative.png"}, directory_.filePath("here"));
  ASSERT_EQ(relative.exit_code, 0) << relative.errors.toStdString();
  EXPECT_FALSE(QImage(directory_.filePath("here/relative.png")).isNull());
}

TEST_F(BridgeTest, ScreenshotRefusalsSayWhy) {
  struct Case {
    QStringList arguments;
    int exit_code;
    QString text;
  };
  const std::vector<Case> cases = {
      {{"screenshot", "/nonexistent-dir/shot.png"},
       1,
       "could not write the screenshot to /nonexistent-dir/shot.png"},
      {{"screenshot", "/" + QString(5000, 'a') + ".png"}, 1, "path is too long"},
      {{"screenshot"}, 2, "screenshot needs FILE"},
  };
  // Failures exit with 1 and name the path, the 5000-character name is refused for its length, and
  // a missing FILE is a usage error with 2. Only the messages shown on failure are shortened.
  for (const auto& c : cases) {
    const Outcome outcome = ctl(c.arguments);
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.arguments.join(' ').left(80).toStdString();
    EXPECT_TRUE(outcome.errors.contains(c.text)) << outcome.errors.left(200).toStdString();
  }
  // Only vantryctl makes names absolute; a raw call with a relative one is refused.
  const Outcome raw = run("dbus-send", {"--session", "--print-reply", QString("--dest=") + kAppId,
                                        "/org/vantry/Automation",
                                        "org.vantry.Automation1.Screenshot", "string:shot.png"});
  EXPECT_NE(raw.exit_code, 0);
  EXPECT_TRUE(raw.errors.contains("path must be absolute")) << raw.errors.toStdString();
  // The window still answers after every refusal.
  EXPECT_TRUE(ctl({"show"}).out.contains("Printing now"));
}

// A FIFO nobody reads would block the window's thread for good if it were
// opened for writing; it, a folder and a device are refused at once, an
// existing regular file is replaced, and the window keeps answering.
TEST_F(BridgeTest, ScreenshotWritesOnlyRegularFiles) {
  const QString fifo = directory_.filePath("pipe.png");
  // Creates the FIFO in the temporary directory with mode 0600, so it goes away with the
  // directory.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QDir(directory_.path()).mkdir("folder.png");
  // A FIFO, a directory with an image-like name and a device each fail with the same message
  // naming the path.
  for (const QString& path : {fifo, directory_.filePath("folder.png"), QString("/dev/null")}) {
    const Outcome refused = ctl({"screenshot", path});
    EXPECT_EQ(refused.exit_code, 1) << path.toStdString();
    EXPECT_TRUE(refused.errors.contains("could not write the screenshot to " + path))
        << refused.errors.toStdString();
  }
  const QString existing = directory_.filePath("existing.png");
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Fills the target with 3 MB of junk first, so that the check below shows the whole old content
  // was replaced.
  file.write(QByteArray(3'000'000, 'x'));
  file.close();
  ASSERT_EQ(ctl({"screenshot", existing}).exit_code, 0);
  // After the screenshot the file decodes as a 1280 x 800 image.
  EXPECT_EQ(QImage(existing).size(), QSize(1280, 800));
  EXPECT_TRUE(ctl({"show"}).out.contains("Printing now"));
}

}  // namespace
