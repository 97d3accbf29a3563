/*
 * Turns a scripted answer into a file-pick result: "cancel" and "fail" map directly, "path"
 * becomes Chosen after checks on the path, and any other kind is an invalid-argument error.
 */
#include "scripted_path.h"

#include <filesystem>
#include <string>

namespace toolkit_qt::detail {

namespace {

std::unexpected<AutomationError> invalid(std::string text) {
  return std::unexpected(AutomationError{AutomationError::Kind::InvalidArgument, std::move(text)});
}

}  // namespace

std::expected<toolkit::portal::PickResult, AutomationError> scripted_answer(std::string_view kind,
                                                                            std::string_view path) {
  if (kind == "cancel") return toolkit::portal::Cancelled{};
  if (kind == "fail") return toolkit::portal::PickFailed{"scripted failure"};
  if (kind != "path") return invalid("kind must be path, cancel or fail");
  // Emptiness is checked first because the absolute check reads path.front(); "docs/a.pdf" then
  // fails as not absolute.
  if (path.empty()) return invalid("path is empty");
  if (path.size() > kMaxPathBytes) return invalid("path is too long");
  if (path.find('\0') != std::string_view::npos) return invalid("path holds a NUL byte");
  if (path.front() != '/') return invalid("path must be absolute");
  return toolkit::portal::Chosen{std::filesystem::path(std::string(path))};
}

}  // namespace toolkit_qt::detail
