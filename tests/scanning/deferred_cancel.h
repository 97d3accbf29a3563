#pragma once

namespace vantry::scanning {
// How many threads asked to be cancellable at any instruction and were made
// cancellable at their next waiting call instead.
int asynchronous_cancels_deferred();
}  // namespace vantry::scanning
