#pragma once

#include <string>
#include <vector>

// A sandbox print system of the benchmarks' own (its own folder, so the
// tests' sandbox keeps its small state), filled to a realistic size.
namespace bench_sandbox {

struct Population {
  std::vector<std::string> queues;  // every queue, the sandbox's included
  std::string idle_queue;           // a bench queue nobody prints on
  std::string paused_queue;         // a bench queue that keeps jobs waiting
  std::string printer_uri;          // the virtual printer behind the bench queues
};

// Starts the sandbox and takes over its environment. Returns false when it
// could not start.
bool start();
// The same, but a sandbox still running in the folder (left by an earlier
// run) is taken over as it is.
bool start_or_reuse();
void stop();

// Adds queues until there are `printers`, and jobs until the scheduler
// holds `jobs`: a quarter wait (held), the rest are finished (canceled).
Population populate(int printers, int jobs);

// What populate() made; filled by main before any benchmark runs.
Population& population();

// Sends one held job to `queue` and returns its number.
int held_job(const std::string& queue);

// Runs a shell command with output discarded; returns its exit status.
int run_quietly(const std::string& command);

}  // namespace bench_sandbox
