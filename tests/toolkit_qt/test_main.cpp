#include <gtest/gtest.h>

#include <QApplication>

#include "toolkit_qt/style.h"

// Widgets need an application object; tests run without a display.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  toolkit_qt::apply_style(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
