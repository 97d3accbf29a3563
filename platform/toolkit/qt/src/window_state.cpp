#include "window_state.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

namespace toolkit {

namespace persist {

namespace {

// $XDG_CONFIG_HOME, else ~/.config; a relative $XDG_CONFIG_HOME is ignored
// as the base directory rules ask. Empty when neither is known.
std::filesystem::path config_home() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    std::filesystem::path path(xdg);
    if (path.is_absolute()) return path;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    std::filesystem::path path(home);
    if (path.is_absolute()) return path / ".config";
  }
  return {};
}

}  // namespace

Store open(std::string_view application_id) {
  Store store{std::string(application_id), {}};
  if (const auto home = config_home(); !home.empty())
    store.file = (home / "vantry" / "window-state.ini").string();
  return store;
}

}  // namespace persist

}  // namespace toolkit

namespace toolkit_qt::detail {

namespace {

QString geometry_key(const toolkit::persist::Store& store) {
  // One file may hold several programs' windows; each keeps its own entry.
  const QString group = store.application_id.empty() ? QStringLiteral("window")
                                                     : QString::fromStdString(store.application_id);
  return group + QStringLiteral("/geometry");
}

}  // namespace

bool restore_window(QWidget& window, const toolkit::persist::Store& store) {
  if (store.file.empty()) return false;
  const QSettings settings(QString::fromStdString(store.file), QSettings::IniFormat);
  const QByteArray geometry = settings.value(geometry_key(store)).toByteArray();
  return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

bool remember_window(const QWidget& window, const toolkit::persist::Store& store) {
  if (store.file.empty()) return false;
  QSettings settings(QString::fromStdString(store.file), QSettings::IniFormat);
  settings.setValue(geometry_key(store), window.saveGeometry());
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace toolkit_qt::detail
