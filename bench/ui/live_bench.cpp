// The live window against the sandbox print system (CUPS_SERVER and friends
// from `eval "$(scripts/sandbox env)"`): the real `vantry`, offscreen on a
// private session bus, showing the dashboard and left alone.
//   - how long after the scheduler knows of a change the page shows it: a
//     printer paused and resumed (cupsdisable / cupsenable) on the
//     dashboard, and a document that arrives and is cancelled (lp / cancel)
//     on the print queue page. The clock starts when the
//     command has returned, so the scheduler has known since at most then;
//     the page is read every 10 ms. Aim: within 2 s.
//   - what the window costs while nothing happens: its CPU time (all
//     threads) over an idle stretch, with nobody asking it anything, as a
//     share of one core; the scheduler's beside it when the sandbox says
//     which process it is. Aim: under 1 %.
//
// Usage: live_bench [ROUNDS [IDLE_SECONDS]]   (default 10 rounds, 60 s)

#include <unistd.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "offscreen.h"
#include "session_bus.h"
#include "toolkit_qt/automation_names.h"

namespace {

namespace names = toolkit_qt::automation_names;

constexpr qint64 kLongestWaitMs = 20000;
constexpr const char* kQueue = "Front_Desk";
const QString kDashboardMarker = QStringLiteral("vantry.diagnostics.open");

std::optional<QString> shown_page() {
  const QDBusMessage request = QDBusMessage::createMethodCall(
      names::kDefaultApplicationId, names::kObjectPath, names::kInterface, QStringLiteral("Show"));
  const QDBusMessage reply = QDBusConnection::sessionBus().call(request, QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return std::nullopt;
  return reply.arguments().constFirst().toString();
}

// Milliseconds until the page satisfies `shows`, or -1 after the longest wait.
double wait_for_page(const std::function<bool(const QString&)>& shows) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kLongestWaitMs) {
    if (const auto page = shown_page(); page && shows(*page))
      return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QThread::msleep(10);
  }
  return -1.0;
}

bool run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(30000) && process.exitCode() == 0;
}

// How many times the page names the text.
qsizetype count(const QString& page, const QString& text) { return page.count(text); }

struct Latencies {
  std::vector<double> ms;
  int missed = 0;
  void add(double one) {
    if (one < 0)
      ++missed;
    else
      ms.push_back(one);
  }
  void print(const char* what) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) {
      std::printf("%-28s no change seen (%d missed)\n", what, missed);
      return;
    }
    std::printf("%-28s median %6.0f ms, longest %6.0f ms, %zu seen, %d missed\n", what,
                ms[ms.size() / 2], ms.back(), ms.size(), missed);
  }
};

// A pause shows as one more "Paused" on the page, a resume as one fewer.
void printer_rounds(int rounds, Latencies& paused, Latencies& resumed) {
  const QString word = QStringLiteral("Paused");
  for (int round = 0; round < rounds; ++round) {
    const auto before = shown_page().value_or(QString());
    if (!run("cupsdisable", {kQueue})) return;
    paused.add(wait_for_page(
        [&](const QString& page) { return count(page, word) > count(before, word); }));
    const auto during = shown_page().value_or(QString());
    if (!run("cupsenable", {kQueue})) return;
    resumed.add(wait_for_page(
        [&](const QString& page) { return count(page, word) < count(during, word); }));
  }
}

bool press(const QString& id) {
  QDBusMessage request = QDBusMessage::createMethodCall(
      names::kDefaultApplicationId, names::kObjectPath, names::kInterface, QStringLiteral("Press"));
  request.setArguments({id, 0});
  return QDBusConnection::sessionBus().call(request, QDBus::Block, 5000).type() ==
         QDBusMessage::ReplyMessage;
}

// On the print queue page, where documents are listed by title: a held one
// shows by its title; once cancelled, the page changes.
void document_rounds(int rounds, Latencies& arrived, Latencies& cancelled) {
  if (!press(QStringLiteral("vantry.queue"))) return;
  for (int round = 0; round < rounds; ++round) {
    const QString title = QStringLiteral("Live bench %1-%2").arg(::getpid()).arg(round);
    QProcess lp;
    lp.start("lp", {"-d", kQueue, "-H", "hold", "-t", title, "/etc/hostname"});
    if (!lp.waitForFinished(30000) || lp.exitCode() != 0) return;
    arrived.add(wait_for_page([&](const QString& page) { return page.contains(title); }));
    const auto before = shown_page().value_or(QString());
    const QString id = QString::fromUtf8(lp.readAllStandardOutput()).section(' ', 3, 3);
    if (!run("cancel", {id})) return;
    cancelled.add(wait_for_page([&](const QString& page) { return page != before; }));
  }
}

// CPU seconds (user and system, all threads) the process has used.
double cpu_seconds(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0.0;
  const QString line = QString::fromLatin1(stat.readAll());
  // Fields after the name in parentheses; utime and stime are 14th and 15th.
  const QStringList fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return 0.0;
  const double ticks = fields[11].toDouble() + fields[12].toDouble();
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::optional<qint64> scheduler_pid() {
  const char* folder = std::getenv("VANTRY_SANDBOX_DIR");
  if (!folder) return std::nullopt;
  QFile file(QString::fromLocal8Bit(folder) + "/run/cupsd.pid");
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  bool ok = false;
  const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
  return ok ? std::optional(pid) : std::nullopt;
}

void idle_cost(qint64 window, int seconds) {
  const auto scheduler = scheduler_pid();
  const double window_before = cpu_seconds(window);
  const double scheduler_before = scheduler ? cpu_seconds(*scheduler) : 0.0;
  QElapsedTimer clock;
  clock.start();
  QThread::sleep(static_cast<unsigned long>(seconds));
  const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  std::printf("idle for %.0f s: window %.2f %% of a core (%.0f ms CPU)", wall,
              100.0 * (cpu_seconds(window) - window_before) / wall,
              1000.0 * (cpu_seconds(window) - window_before));
  if (scheduler) {
    std::printf(", scheduler %.2f %%", 100.0 * (cpu_seconds(*scheduler) - scheduler_before) / wall);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int idle_seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
  const char* server = std::getenv("CUPS_SERVER");
  if (!server || !*server) {
    std::fprintf(stderr, "live_bench: CUPS_SERVER is unset: eval \"$(scripts/sandbox env)\"\n");
    return 1;
  }
  ui_bench::use_offscreen_unless_set();
  ui_bench::PrivateSessionBus bus;
  if (auto started = bus.start(); !started) {
    std::fprintf(stderr, "live_bench: %s\n", started.error().c_str());
    return 1;
  }
  QCoreApplication application(argc, argv);
  QProcess window;
  window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  window.start(QStringLiteral(VANTRY_APP), {});
  if (wait_for_page([](const QString& page) { return page.contains(kDashboardMarker); }) < 0) {
    std::fprintf(stderr, "live_bench: the window never showed the dashboard\n");
    window.kill();
    window.waitForFinished(10000);
    return 1;
  }
  Latencies paused, resumed, arrived, cancelled;
  printer_rounds(rounds, paused, resumed);
  document_rounds(rounds, arrived, cancelled);
  paused.print("printer paused");
  resumed.print("printer resumed");
  arrived.print("document arrived");
  cancelled.print("document cancelled");
  // Whatever the rounds started settles first.
  QThread::sleep(3);
  idle_cost(window.processId(), idle_seconds);
  window.kill();
  window.waitForFinished(10000);
  return 0;
}
