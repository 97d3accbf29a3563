// Holding, releasing, the test page and the question for a password in the
// real window against the sandbox, driven through vantryctl.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QProcessEnvironment>

#include "app_fixture.h"
#include "environment.h"
#include "page_text.h"

namespace app_ui {
namespace {

constexpr Seconds kNoticeTimeout{90};

using HeldUiTest = AppFixture;

TEST_F(HeldUiTest, ReleasingAHeldDocumentShowsItsNotice) {
  start_app();
  const QString job = submit_held_job();
  ASSERT_FALSE(job.isEmpty());
  QString page;
  const auto operation = [&](const char* name) {
    return app().ctl(
        {"operation", "1", "vantry.operation", QStringLiteral("\"%1\\u0000%2\"").arg(name, job)});
  };
  ASSERT_EQ(operation("release").exit_code, 0);
  ASSERT_TRUE(app().wait_for_page("\"Document released\"", kNoticeTimeout, &page))
      << page.toStdString();
}

TEST_F(HeldUiTest, TheTestPageIsSentFromThePrinterPage) {
  start_app();
  QString page;
  ASSERT_EQ(app().ctl({"invoke", printer_resource_id(), "open"}).exit_code, 0);
  ASSERT_TRUE(app().wait_for_page("[vantry.device.test-page]", kNoticeTimeout, &page))
      << page.toStdString();
  ASSERT_EQ(app().ctl({"press", "vantry.device.test-page"}).exit_code, 0);
  ASSERT_TRUE(app().wait_for_page("\"Test page sent\"", kNoticeTimeout, &page))
      << page.toStdString();
  // Still the printer's page, with the way to the queue where the page is.
  EXPECT_TRUE(page.contains("[vantry.notice.queue]")) << page.toStdString();
  EXPECT_TRUE(page.contains("[vantry.device.enabled]")) << page.toStdString();
}

TEST_F(HeldUiTest, ALockedPrinterAsksForAPasswordThatTheBusCannotGive) {
  if (geteuid() != 0) VANTRY_SKIP_WITHOUT("root, for the scheduler's password check");
  const Outcome login = sandbox({"login", "vantry-admin", "ui-Passw0rd"});
  if (login.exit_code != 0) VANTRY_SKIP_WITHOUT("sandbox logins: " + login.errors.toStdString());
  const auto tool = [](const QString& program, const QStringList& arguments) {
    return run_program(program, arguments, QProcessEnvironment::systemEnvironment(), Seconds{60});
  };
  ASSERT_EQ(tool("lpadmin", {"-p", queue(), "-o", "printer-op-policy=locked"}).exit_code, 0);
  start_app();
  QString page;
  ASSERT_EQ(app().ctl({"invoke", printer_resource_id(), "open"}).exit_code, 0);
  ASSERT_TRUE(
      app().wait_for_page("[vantry.device.enabled] \"Pause printer\"", kNoticeTimeout, &page))
      << page.toStdString();
  // A press as a person would make it: the window asks.
  ASSERT_EQ(app().ctl({"press", "vantry.device.enabled"}).exit_code, 0);
  ASSERT_TRUE(app().wait_for_page("Sign in to pause", kNoticeTimeout, &page)) << page.toStdString();
  EXPECT_TRUE(page.contains("[vantry.login.password]")) << page.toStdString();
  // The password field takes nothing over the bus.
  EXPECT_NE(app().ctl({"set", "vantry.login.password", "ui-Passw0rd"}).exit_code, 0);
  ASSERT_EQ(app().ctl({"press", "vantry.login.cancel"}).exit_code, 0);
  ASSERT_TRUE(app().wait_for_page("\"Could not pause printer\"", kNoticeTimeout, &page))
      << page.toStdString();

  // Automation is never asked: the refusal comes back as a failure.
  ASSERT_EQ(app().ctl({"invoke", printer_resource_id(), "toggle-enabled"}).exit_code, 0);
  ASSERT_TRUE(app().wait_for_page("asks for a password for this", kNoticeTimeout, &page))
      << page.toStdString();
  EXPECT_FALSE(page.contains("Sign in to pause")) << page.toStdString();
  tool("lpadmin", {"-p", queue(), "-o", "printer-op-policy=default"});
}

}  // namespace
}  // namespace app_ui
