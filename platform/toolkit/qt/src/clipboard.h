#pragma once

namespace toolkit_qt::detail {

// Points the toolkit's clipboard copy at the system clipboard.
void install_clipboard();
void remove_clipboard();

}  // namespace toolkit_qt::detail
