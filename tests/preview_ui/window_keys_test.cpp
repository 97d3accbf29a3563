// The real pages in a real window, offscreen: a notice shows where the user
// is, and Escape in an open list on the print page closes the list only.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "preview/sample_data.h"
#include "sample_window.h"
#include "shortcuts.h"
#include "surface/vantry.h"
#include "toolkit_qt/host.h"
#include "toolkit_qt/style.h"
#include "wait_events.h"

namespace {

using preview_ui::SampleWindow;
using test_support::wait_with_events;

QFrame* shown_banner(QWidget* content, const QString& title) {
  if (!content) return nullptr;
  for (QFrame* frame : content->findChildren<QFrame*>()) {
    if (frame->property("vantryBanner").isValid() && frame->accessibleName() == title &&
        frame->isVisible()) {
      return frame;
    }
  }
  return nullptr;
}

// Whether the whole widget lies inside the scrolling area's visible part.
bool in_view(QScrollArea& area, QWidget& widget) {
  const QRect at(widget.mapTo(area.viewport(), QPoint(0, 0)), widget.size());
  return area.viewport()->rect().contains(at);
}

// Copying a page's text far down the narrow review page: the notice that
// says so is scrolled into view, where the user is looking.
TEST(WindowNotices, TextCopiedShowsWhereTheUserIs) {
  SampleWindow shown([](vantry::Vantry& root) {
    root.pages = {vantry::preview::sample_scanned_page()};
    root.current_page = root.pages.front();
    root.show_scan_page();
  });
  auto* copy = shown.find<QAbstractButton>("vantry.scan.copy-text");
  ASSERT_NE(copy, nullptr);
  auto* area = qobject_cast<QScrollArea*>(copy->parentWidget());
  for (QWidget* up = copy->parentWidget(); up && !area; up = up->parentWidget())
    area = qobject_cast<QScrollArea*>(up);
  ASSERT_NE(area, nullptr);
  QScrollBar* bar = area->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the page fits the window; nothing to scroll";
  bar->setValue(bar->maximum());
  ASSERT_TRUE(in_view(*area, *copy));
  ASSERT_EQ(shown_banner(shown.host->content(), "Text copied"), nullptr);

  copy->click();
  ASSERT_TRUE(test_support::wait_with_events(
      [&] { return shown_banner(shown.host->content(), "Text copied"); }));
  EXPECT_TRUE(test_support::wait_with_events([&] {
    QFrame* banner = shown_banner(shown.host->content(), "Text copied");
    return banner && in_view(*area, *banner);
  })) << "scrolled to "
      << bar->value() << " of " << bar->maximum();
}

// Escape while the printer list is open closes the list and keeps the
// print page with its choice.
TEST(WindowKeys, EscapeInTheOpenPrinterListClosesTheListOnly) {
  SampleWindow shown([](vantry::Vantry& root) {
    root.document_path = "/tmp/report.pdf";
    root.chosen_printer = (*root.snapshot->printers).front().name;
    root.show_print_dialog();
  });
  auto* printers = shown.find<QComboBox>("vantry.print.printer");
  ASSERT_NE(printers, nullptr);
  const QString chosen = printers->currentText();
  printers->setFocus();
  printers->showPopup();
  ASSERT_TRUE(
      test_support::wait_with_events([] { return QApplication::activePopupWidget() != nullptr; }));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(
      test_support::wait_with_events([] { return QApplication::activePopupWidget() == nullptr; }));
  for (int round = 0; round < 6; ++round) QApplication::processEvents();
  printers = shown.find<QComboBox>("vantry.print.printer");
  ASSERT_NE(printers, nullptr) << "the print page was left";
  EXPECT_EQ(printers->currentText(), chosen);
}

// The print page of the sample data with the sample printer's options;
// `root` is set to the root the window shows.
void print_page(vantry::Vantry& root, vantry::Vantry** shown) {
  root.document_path = "/tmp/report.pdf";
  root.chosen_printer = (*root.snapshot->printers).front().name;
  root.printer_offer = vantry::preview::sample_printer_options();
  root.show_print_dialog();
  *shown = &root;
}

// The preview arriving while the user is in a field of the print page
// leaves the field where it was, with the focus in it: a background result
// never moves the user.
TEST(WindowKeys, ThePreviewArrivingKeepsTheFieldAndItsFocus) {
  vantry::Vantry* root = nullptr;
  SampleWindow shown([&root](vantry::Vantry& made) {
    made.print_preview = vantry::PreviewPreparing{};
    print_page(made, &root);
  });
  for (const char* id : {"vantry.print.copies", "vantry.print.pages"}) {
    SCOPED_TRACE(id);
    auto* field = shown.find<QWidget>(id);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    ASSERT_TRUE(wait_with_events([field] { return QApplication::focusWidget() == field; }));

    root->print_preview = std::holds_alternative<vantry::PreviewReady>(root->print_preview)
                              ? vantry::PrintPreview{vantry::PreviewPreparing{}}
                              : vantry::PrintPreview{vantry::preview::sample_print_preview()};
    root->show_print_dialog();
    shown.host->run_cycle(toolkit::UpdateReason::Wake);
    for (int round = 0; round < 6; ++round) QApplication::processEvents();
    EXPECT_FALSE(shown.host->last_changes().whole) << "the page was built anew";
    EXPECT_EQ(shown.find<QWidget>(id), field) << "the field was built anew";
    EXPECT_TRUE(wait_with_events([field] { return QApplication::focusWidget() == field; }))
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("nothing"));
  }
}

// Enter in a field of the print page prints, as in any form: the document
// is taken off the page to be sent.
TEST(WindowKeys, EnterInAnyFieldPrints) {
  const char* fields[] = {"vantry.print.copies", "vantry.print.pages", "vantry.print.paper",
                          "vantry.print.quality"};
  for (const char* id : fields) {
    SCOPED_TRACE(id);
    vantry::Vantry* root = nullptr;
    SampleWindow shown([&root](vantry::Vantry& made) { print_page(made, &root); });
    auto* field = shown.find<QWidget>(id);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    ASSERT_TRUE(wait_with_events([] { return QApplication::focusWidget() != nullptr; }));
    ASSERT_TRUE(root->document_path.has_value());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(wait_with_events([&] { return !root->document_path.has_value(); }));
  }
}

// The printer comes first and stays in view at the narrowest width, and
// its list opens with the first printer showing, not behind a scroll
// arrow.
TEST(WindowKeys, ThePrinterListIsInViewAndOpensAtItsFirstEntry) {
  vantry::Vantry* root = nullptr;
  SampleWindow shown([&root](vantry::Vantry& made) { print_page(made, &root); }, 480);
  auto* printers = shown.find<QComboBox>("vantry.print.printer");
  ASSERT_NE(printers, nullptr);
  for (QWidget* up = printers->parentWidget(); up; up = up->parentWidget())
    EXPECT_EQ(qobject_cast<QScrollArea*>(up), nullptr) << "the printer scrolls away";
  const QRect at(printers->mapTo(&shown.window, QPoint(0, 0)), printers->size());
  EXPECT_TRUE(shown.window.rect().contains(at));
  printers->setFocus();
  printers->showPopup();
  ASSERT_TRUE(wait_with_events([] { return QApplication::activePopupWidget() != nullptr; }));
  QAbstractItemView* list = printers->view();
  const QRect first = list->visualRect(list->model()->index(0, 0));
  EXPECT_TRUE(list->viewport()->rect().contains(first)) << "first entry hidden";
  printers->hidePopup();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  toolkit_qt::apply_style(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
