// The real window against the sandbox print system, driven only through
// vantryctl: resources, pausing and resuming a printer, cancelling a document
// with its two presses, and a refused operation. The sandbox is prepared
// with its own script and the CUPS tools; the window is never touched any
// other way.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "page_text.h"

namespace app_ui {
namespace {

// Deadlines, not delays: a loaded two-core machine may take a minute.
constexpr Seconds kNoticeTimeout{90};

using AppUiTest = AppFixture;

TEST_F(AppUiTest, ListsTheSandboxPrintersAndRefusesAnUnknownOperation) {
  start_app();
  const Outcome listing = app().ctl({"resources"});
  ASSERT_EQ(listing.exit_code, 0) << listing.errors.toStdString();
  for (const QString& name :
       {QString("Office_Laser"), QString("Studio_Photo"), QString("Front_Desk"), queue()}) {
    EXPECT_TRUE(listing.out.contains("vantry.printer." + resource_key(name))) << name.toStdString();
  }
  EXPECT_TRUE(listing.out.contains(printer_resource_id() + "  \"" + queue_title() + "\""))
      << listing.out.toStdString();
  EXPECT_EQ(offers_action(printer_resource_id(), "toggle-enabled"), true);

  const Outcome unknown = app().ctl({"operation", "1", "vantry.operation", R"("nonsense")"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_TRUE(unknown.errors.contains("unknown Vantry operation")) << unknown.errors.toStdString();
  EXPECT_EQ(app().ctl({"show"}).exit_code, 0) << "the window must carry on after a refusal";
}

TEST_F(AppUiTest, PausingAndResumingAPrinterShowTheirNoticesAfterTheRefresh) {
  start_app();
  QString page;
  const Outcome pause = app().ctl({"invoke", printer_resource_id(), "toggle-enabled"});
  ASSERT_EQ(pause.exit_code, 0) << pause.errors.toStdString();
  ASSERT_TRUE(app().wait_for_page("\"Printer paused\"", kNoticeTimeout, &page))
      << page.toStdString();

  // The page built from the refreshed snapshot sees the scheduler's state.
  ASSERT_EQ(app().ctl({"invoke", printer_resource_id(), "open"}).exit_code, 0);
  EXPECT_TRUE(
      app().wait_for_page("[vantry.device.enabled] \"Resume printer\"", kNoticeTimeout, &page))
      << page.toStdString();
  EXPECT_TRUE(page.contains("Text \"Paused\"")) << page.toStdString();

  const QString resume_payload = QStringLiteral("\"resume\\u0000%1\"").arg(queue());
  const Outcome resume = app().ctl({"operation", "1", "vantry.operation", resume_payload});
  ASSERT_EQ(resume.exit_code, 0) << resume.errors.toStdString();
  ASSERT_TRUE(app().wait_for_page("\"Printer resumed\"", kNoticeTimeout, &page))
      << page.toStdString();
  ASSERT_EQ(app().ctl({"invoke", printer_resource_id(), "open"}).exit_code, 0);
  EXPECT_TRUE(
      app().wait_for_page("[vantry.device.enabled] \"Pause printer\"", kNoticeTimeout, &page))
      << page.toStdString();
}

TEST_F(AppUiTest, CancellingADocumentTakesTwoPressesInTheQueue) {
  const QString job = submit_held_job();
  ASSERT_FALSE(job.isEmpty());
  start_app();
  ASSERT_EQ(app().ctl({"invoke", "vantry", "open-queue"}).exit_code, 0);
  QString page;
  ASSERT_TRUE(app().wait_for_page("Text \"Print queue\"", kNoticeTimeout, &page))
      << page.toStdString();
  std::optional<int> occurrence;
  find_own_cancel_button(page, occurrence);
  if (IsSkipped()) return;
  ASSERT_TRUE(occurrence) << "the queue page does not list " << job.toStdString() << ":\n"
                          << page.toStdString();
  const auto press = [](int at) {
    return QStringList{"press", "vantry.job.cancel", "--occurrence", QString::number(at)};
  };

  ASSERT_EQ(app().ctl(press(*occurrence)).exit_code, 0);
  page = app().ctl({"show"}).out;
  EXPECT_TRUE(page.contains("Banner \"Cancel printing “")) << page.toStdString();
  // The page keeps itself current: documents of tests running beside this
  // one come and go above ours, so its button is looked up again.
  find_own_cancel_button(page, occurrence);
  ASSERT_TRUE(occurrence) << page.toStdString();
  EXPECT_EQ(button_label(page, "vantry.job.cancel", *occurrence), "Cancel printing")
      << page.toStdString();
  ASSERT_EQ(offers_action(job_resource_id(job), "cancel"), true)
      << "still active before the second press";

  ASSERT_EQ(app().ctl(press(*occurrence)).exit_code, 0);
  ASSERT_TRUE(app().wait_for_page("\"Document canceled\"", kNoticeTimeout, &page))
      << page.toStdString();
  EXPECT_EQ(offers_action(job_resource_id(job), "cancel"), false)
      << "canceled documents offer no cancel";
}

}  // namespace
}  // namespace app_ui
