#pragma once

namespace toolkit_qt::detail {

// Lets screen readers see a lazily built list as a list of all its rows:
// its size is the number of rows, and a row asked for is built then.
// Installed once; later calls do nothing.
void install_list_accessibility();

}  // namespace toolkit_qt::detail
