#pragma once

#include "toolkit/launch.h"

class QWidget;

namespace toolkit_qt::detail {

// Gives the window the size, place and maximised state it had when it last
// closed. Returns false when nothing was kept (or what was kept is unreadable)
// and the window keeps its own size.
bool restore_window(QWidget& window, const toolkit::persist::Store& store);
// Keeps the window's size, place and maximised state for the next run.
// Returns false when it could not be written.
bool remember_window(const QWidget& window, const toolkit::persist::Store& store);

}  // namespace toolkit_qt::detail
