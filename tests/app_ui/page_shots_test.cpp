// Every page reached through the real window, captured with
// `vantryctl screenshot`: the dashboard, the print queue awaiting a cancel
// confirmation, a printer, finding printers (searching, then found), the
// history and the diagnostics. The pictures go to $VANTRY_SHOTS_DIR when it
// is set (to be looked at), else to a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "app_fixture.h"
#include "page_text.h"

namespace app_ui {
namespace {

constexpr Seconds kPageTimeout{90};
// Discovery browses for a few seconds; the machine may be slow.
constexpr Seconds kDiscoveryTimeout{60};

int distinct_colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

class PageShotsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const QString chosen = qEnvironmentVariable("VANTRY_SHOTS_DIR");
    folder_ = chosen.isEmpty() ? temporary_.path() : chosen;
    ASSERT_TRUE(QDir().mkpath(folder_));
  }

  // Captures the window and checks that the picture is a painted page.
  void shot(const QString& name) {
    const QString path = QDir(folder_).filePath(name + ".png");
    const Outcome taken = app().ctl({"screenshot", path});
    ASSERT_EQ(taken.exit_code, 0) << name.toStdString() << ": " << taken.errors.toStdString();
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_EQ(image.size(), QSize(1280, 800)) << name.toStdString();
    EXPECT_GT(distinct_colours(image), 20) << name.toStdString() << " looks blank";
  }

  void open(const QStringList& invocation, const QString& heading) {
    ASSERT_EQ(app().ctl(invocation).exit_code, 0) << invocation.join(' ').toStdString();
    QString page;
    ASSERT_TRUE(app().wait_for_page("Text \"" + heading + "\"", kPageTimeout, &page))
        << page.toStdString();
  }

  QTemporaryDir temporary_;
  QString folder_;
};

TEST_F(PageShotsTest, EveryPageReachedThroughTheWindow) {
  ASSERT_FALSE(submit_held_job().isEmpty());
  start_app();
  shot("dashboard");

  open({"invoke", "vantry", "open-queue"}, "Print queue");
  // Documents sent earlier by others may fill the page; the first one's
  // button then asks the question, and its answer is never pressed.
  const auto own =
      occurrence_after(app().ctl({"show"}).out, "\"" + queue_title() + " · ", "vantry.job.cancel");
  const QStringList press = {"press", "vantry.job.cancel", "--occurrence",
                             QString::number(own.value_or(0))};
  ASSERT_EQ(app().ctl(press).exit_code, 0);
  ASSERT_TRUE(app().wait_for_page("\"Cancel printing\"", kPageTimeout));
  shot("queue-confirm-cancel");
  if (own) {
    // The second press cancels this test's document, so the queue stays empty.
    ASSERT_EQ(app().ctl(press).exit_code, 0);
    ASSERT_TRUE(app().wait_for_page("\"Document canceled\"", kPageTimeout));
  }

  open({"invoke", "vantry.printer." + resource_key("Office_Laser"), "open"}, "Office Laser");
  shot("printer");

  ASSERT_EQ(app().ctl({"invoke", "vantry", "find-printers"}).exit_code, 0);
  shot("find-printers-searching");
  // Pages only move on from searching, so the picture showed it when the
  // page still does after it was taken.
  if (!app().ctl({"show"}).out.contains("\"Looking nearby\"")) {
    std::printf("note: discovery ended before the searching page was captured\n");
  }
  if (qEnvironmentVariable("VANTRY_SANDBOX_DNSSD") == "1") {
    QString page;
    ASSERT_TRUE(app().wait_for_page("[vantry.discover.add.", kDiscoveryTimeout, &page))
        << page.toStdString();
    shot("find-printers-found");
  } else {
    std::printf(
        "note: the sandbox advertises no printers (no avahi); the found page is not captured\n");
  }

  open({"invoke", "vantry", "open-history"}, "Print history");
  shot("history");
  open({"invoke", "vantry", "run-diagnostics"}, "Device help");
  shot("diagnostics");
}

}  // namespace
}  // namespace app_ui
