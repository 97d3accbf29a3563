#pragma once

#include <filesystem>

#include "operations/document_services.h"

namespace vantry {

// Returns the renderer of the print page's pictures (720 pixels at most),
// which runs on the preview thread. The drawing happens in the helper
// program (the installed one, or `helper`), within its limits of time and
// memory, so the thread never touches Qt (it may outlive the application
// object) and a hostile document costs at most the helper. Copies of one
// renderer share one slot: one preview at a time, a new one stopping the
// one before.
PreviewRenderer make_preview_renderer();
PreviewRenderer make_preview_renderer(std::filesystem::path helper);

// Returns the check for documents locked with a password that the print
// thread makes before it sends one. Like the pictures, it is made in the
// helper program, so that a hostile document never reaches the window.
LockCheck make_lock_check();
LockCheck make_lock_check(std::filesystem::path helper);

}  // namespace vantry
