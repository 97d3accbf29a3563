#pragma once

namespace toolkit_qt::detail {

// Points the toolkit's desktop notifications at the session bus's
// notification server (org.freedesktop.Notifications).
void install_desktop_notices();
void remove_desktop_notices();

}  // namespace toolkit_qt::detail
