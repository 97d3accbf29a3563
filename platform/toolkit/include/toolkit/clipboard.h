#pragma once

#include <functional>
#include <string>

namespace toolkit::text_selection {

// Puts the text on the clipboard through the installed hook.
void clipboard_copy(const std::string& text);
void set_clipboard_hook(std::function<void(const std::string&)> hook);

}  // namespace toolkit::text_selection
