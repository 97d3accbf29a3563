/*
 * Prepares end-to-end UI tests against a sandboxed CUPS server. Each test gets its own queue,
 * named from a hash of the test's name, which is added once per run and reset before the test. An
 * app session is then started and driven through its ctl command, and the helpers read its output
 * as page text or as a JSON resource listing. Tests are skipped when the CUPS_SERVER variable or
 * dbus-daemon is missing.
 */
#include "app_fixture.h"

#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "environment.h"
#include "page_text.h"

namespace app_ui {

namespace {

// A cold start on a loaded two-core machine: bus, window, first refresh.
constexpr Seconds kStartTimeout{90};

// Runs a CUPS command-line tool with this process's environment, so it talks to the server named
// by CUPS_SERVER, under the shared tool timeout.
Outcome cups_tool(const QString& program, const QStringList& arguments) {
  return run_program(program, arguments, QProcessEnvironment::systemEnvironment(), kToolTimeout);
}

// Adds the queue once per run; afterwards only its state is reset.
std::optional<std::string> prepare_queue(const QString& queue) {
  // The static set lasts for the whole test process, so a queue added by an earlier test in the
  // same run is not added again. A queue is recorded only after the sandbox script succeeds.
  static QSet<QString> added;
  if (!added.contains(queue)) {
    const Outcome printer = sandbox({"printer", queue});
    if (printer.exit_code != 0)
      return "scripts/sandbox printer failed: " + printer.errors.toStdString();
    added.insert(queue);
  }
  // Leftovers of an interrupted run would shift the queue page.
  cups_tool("cancel", {"-a", queue});
  for (const char* tool : {"cupsenable", "cupsaccept"}) {
    const Outcome outcome = cups_tool(tool, {queue});
    if (outcome.exit_code != 0)
      return std::string(tool) + " failed: " + outcome.errors.toStdString();
  }
  return std::nullopt;
}

// Parsing is done without exceptions: bad input gives a discarded value, which fails the array
// check. Only the children of the first element are searched, and null is returned when the shape
// differs or no child has the id.
nlohmann::json find_resource(const QString& listing, const QString& id) {
  const auto tree = nlohmann::json::parse(listing.toStdString(), nullptr, false);
  if (!tree.is_array() || tree.empty() || !tree[0].is_object()) return nullptr;
  for (const auto& child : tree[0].value("children", nlohmann::json::array())) {
    if (child.is_object() && child.value("id", "") == id.toStdString()) return child;
  }
  return nullptr;
}

}  // namespace

Outcome sandbox(const QStringList& arguments) {
  return run_program(QStringLiteral(VANTRY_SANDBOX_SCRIPT), arguments,
                     QProcessEnvironment::systemEnvironment(), kToolTimeout);
}

// Missing CUPS_SERVER or dbus-daemon skips the test, while a queue that cannot be prepared fails
// it.
void AppFixture::SetUp() {
  if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
    VANTRY_SKIP_WITHOUT(
        "CUPS_SERVER is unset: run scripts/test, or eval \"$(scripts/sandbox start)\" first");
  }
  if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
    VANTRY_SKIP_WITHOUT("dbus-daemon is not installed");
  if (const auto problem = prepare_queue(queue())) FAIL() << *problem;
  app_ = std::make_unique<AppSession>();
}

void AppFixture::start_app() {
  const auto started = app_->start(kStartTimeout);
  ASSERT_TRUE(started) << started.error();
}

// On timeout this records a failure together with the page last read, yet still returns that page
// to the caller.
QString AppFixture::wait_for(const QString& text, Seconds timeout) {
  QString page;
  EXPECT_TRUE(app_->wait_for_page(text, timeout, &page))
      << "waiting for " << text.toStdString() << ", the page read:\n"
      << page.toStdString();
  return page;
}

bool AppFixture::ctl_ok(const QStringList& arguments) {
  const Outcome outcome = app_->ctl(arguments);
  EXPECT_EQ(outcome.exit_code, 0) << arguments.join(' ').toStdString() << ": "
                                  << outcome.errors.toStdString();
  return outcome.exit_code == 0;
}

QString AppFixture::submit_held_job() {
  const Outcome job = sandbox({"job", queue(), "held"});
  const QString id = job.out.trimmed();
  // The job id must start with the queue name and a dash, as in "T_ui_0a1b2c3d-7"; anything else
  // yields an empty id along with a failure.
  if (job.exit_code != 0 || !id.startsWith(queue() + "-")) {
    ADD_FAILURE() << "scripts/sandbox job failed: " << job.errors.toStdString();
    return {};
  }
  return id;
}

std::optional<bool> AppFixture::offers_action(const QString& resource_id,
                                              const std::string& action) {
  // Returns nullopt when the resource is not listed at all, and false when it is listed without
  // that action.
  const auto resource = find_resource(app_->ctl({"resources", "--json"}).out, resource_id);
  if (!resource.is_object()) return std::nullopt;
  for (const auto& listed : resource.value("actions", nlohmann::json::array())) {
    if (listed.is_object() && listed.value("name", "") == action) return true;
  }
  return false;
}

void AppFixture::find_own_cancel_button(const QString& page, std::optional<int>& occurrence) {
  // The cancel button is searched for only after this test's card title. If it is missing while
  // the page already holds kQueuePageCards cards, the test is skipped rather than failed.
  occurrence = occurrence_after(page, "\"" + queue_title() + " · ", "vantry.job.cancel");
  if (!occurrence && card_count(page) >= kQueuePageCards) {
    GTEST_SKIP() << "documents sent earlier to other sandbox queues fill the queue page ("
                 << kQueuePageCards << " cards), so it cannot show this test's document";
  }
}

QString AppFixture::queue() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The key is "Suite.Test", or "none" outside a running test, so the same test always maps to the
  // same queue.
  const QByteArray name =
      test ? QByteArray(test->test_suite_name()) + '.' + test->name() : QByteArray("none");
  // FNV-1a: short, and the same for a test on every run.
  std::uint32_t hash = 2166136261u;
  for (const char byte : name) hash = (hash ^ static_cast<std::uint8_t>(byte)) * 16777619u;
  // The hash is written as 8 lowercase hex digits padded with zeros, giving for example
  // "T_ui_0000abcd".
  return QStringLiteral("T_ui_%1").arg(hash, 8, 16, QLatin1Char('0'));
}

// mid(5) drops "T_ui_", so the title is "T ui " followed by the hash, the form the page shows the
// queue under.
QString AppFixture::queue_title() { return "T ui " + queue().mid(5); }

QString AppFixture::printer_resource_id() { return "vantry.printer." + resource_key(queue()); }

QString AppFixture::job_resource_id(const QString& job) {
  return "vantry.job." + resource_key(job);
}

}  // namespace app_ui
