// The window's size, place and maximised state outlive the run.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "toolkit/launch.h"
#include "window_state.h"

namespace toolkit_qt {
namespace {

// Points the configuration home at a fresh folder for one test.
struct ConfigHome {
  // Saves any existing XDG_CONFIG_HOME before pointing it at the temporary folder, so the
  // destructor can put it back.
  ConfigHome() {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old) previous = old;
    setenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit().constData(), 1);
  }
  ~ConfigHome() {
    // An empty saved value counts as unset, so a variable that held an empty string comes back
    // unset.
    if (previous.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  }
  // The folder is a member, so it exists for as long as the variable points at it and is created
  // before the constructor body runs.
  QTemporaryDir dir;
  std::string previous;
};

TEST(WindowState, TheStoreIsAFileUnderTheConfigHome) {
  const ConfigHome home;
  const auto store = toolkit::persist::open("org.example.App");
  EXPECT_EQ(store.application_id, "org.example.App");
  EXPECT_EQ(std::filesystem::path(store.file),
            std::filesystem::path(home.dir.path().toStdString()) / "vantry" / "window-state.ini");

  // rfind with position 0 tests for a prefix, so the check is that a relative config home does not
  // become the start of the store path.
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
  EXPECT_NE(toolkit::persist::open("org.example.App").file.rfind("relative/dir", 0), 0u);
}

TEST(WindowState, NothingKeptLeavesTheWindowAlone) {
  const ConfigHome home;
  QWidget window;
  window.resize(700, 500);
  EXPECT_FALSE(detail::restore_window(window, toolkit::persist::open("org.example.App")));
  // A store whose file does not exist yet and one with an empty path must both return false and
  // leave the size alone.
  EXPECT_FALSE(detail::restore_window(window, toolkit::persist::Store{"org.example.App", ""}));
  EXPECT_EQ(window.size(), QSize(700, 500));
}

TEST(WindowState, SizePlaceAndMaximisedComeBack) {
  struct Case {
    QRect geometry;
    bool maximised;
  };
  // One plain window and one maximised; the maximised case compares no size or place, because
  // maximising decides those.
  for (const Case& c :
       {Case{QRect(40, 60, 900, 640), false}, Case{QRect(10, 20, 700, 500), true}}) {
    SCOPED_TRACE(c.maximised);
    const ConfigHome home;
    const auto store = toolkit::persist::open("org.example.App");
    {
      QWidget window;
      window.setGeometry(c.geometry);
      if (c.maximised) window.setWindowState(Qt::WindowMaximized);
      window.show();
      ASSERT_TRUE(detail::remember_window(window, store));
    }
    ASSERT_TRUE(std::filesystem::exists(store.file));
    QWidget again;
    again.resize(300, 200);
    ASSERT_TRUE(detail::restore_window(again, store));
    EXPECT_EQ(again.isMaximized(), c.maximised);
    if (!c.maximised) {
      EXPECT_EQ(again.size(), c.geometry.size());
      EXPECT_EQ(again.pos(), c.geometry.topLeft());
    }
    // Another program's entry in the same file stays apart.
    QWidget other;
    other.resize(300, 200);
    // Same file, different application id: restore finds no entry and returns false.
    EXPECT_FALSE(detail::restore_window(other, toolkit::persist::open("org.example.Other")));
  }
}

}  // namespace
}  // namespace toolkit_qt
