#pragma once

#include <functional>

#include "toolkit/widget.h"

namespace ui_bench {

// Runs a benchmark program against a real window of its own: the program,
// started again with --host, is the window (offscreen, with the D-Bus
// bridge, its content from `make_root`) on a private session bus, and the
// benchmarks measure it from the first process. `warm_up` runs once the
// window is on the bus, before the benchmarks. Returns the exit code; in
// the --host process it never returns.
int run_against_own_window(int argc, char** argv, const char* name,
                           std::function<toolkit::WidgetBox()> make_root,
                           std::function<void()> warm_up = {});

// CPU time (user and system, every thread) the window process has used so
// far, in milliseconds; 0 before it started. Unlike the time a client waits,
// it does not move with the load of the machine.
double window_cpu_ms();

}  // namespace ui_bench
