#pragma once

#include <QString>
#include <chrono>

namespace vantryctl {

// Waits until the window's page shows `text`: reads the page once, then
// again each time the window announces a change (its Changed signal), so
// nothing is asked for in a loop. Returns 0 when the text showed, kRefused
// when the time ran out, the window went away or could not be read.
int wait_for_text(const QString& application_id, const QString& text,
                  std::chrono::milliseconds timeout);

}  // namespace vantryctl
