#pragma once

#include <expected>
#include <string_view>

#include "toolkit/portal.h"
#include "toolkit_qt/automation.h"

namespace toolkit_qt::detail {

// The longest file name a scripted answer may carry (PATH_MAX).
inline constexpr std::size_t kMaxPathBytes = 4096;

// Returns the scripted answer for a file picker: kind "path" with the file's
// name as bytes, "cancel" or "fail" (the name is then ignored). File names
// are bytes, not always UTF-8 (a Latin-1 "caf\xe9.pdf"), so the name is
// taken exactly as given. Only an absolute name is taken, since the
// window's working directory is not the caller's; a NUL byte would cut the
// name short wherever the system reads it, so it is refused.
std::expected<toolkit::portal::PickResult, AutomationError> scripted_answer(std::string_view kind,
                                                                            std::string_view path);

}  // namespace toolkit_qt::detail
