#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "preview/sample_data.h"
#include "shortcuts.h"
#include "surface/vantry.h"
#include "toolkit_qt/host.h"
#include "wait_events.h"

namespace preview_ui {

// A root holding the preview states' sample data, its page built by the
// application's own builders, in a window with the window's keys.
struct SampleWindow {
  explicit SampleWindow(const std::function<void(vantry::Vantry&)>& prepare, int width = 520) {
    window.resize(width, 820);
    auto made = vantry::Vantry::without_refresh({});
    made->snapshot = vantry::preview::sample_snapshot();
    prepare(*made);
    root = made.get();
    host = std::make_unique<toolkit_qt::Host>(std::move(made), window);
    toolkit_qt::detail::install_shortcuts(window, [this] { return host->content(); });
    new toolkit_qt::detail::EnterPresses(&window);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int round = 0; round < 6; ++round) QApplication::processEvents();
  }

  template <typename T>
  T* find(const char* id) {
    return host->content() ? host->content()->findChild<T*>(QString::fromLatin1(id)) : nullptr;
  }

  QWidget window;
  vantry::Vantry* root = nullptr;  // owned by the host
  std::unique_ptr<toolkit_qt::Host> host;
};

}  // namespace preview_ui
