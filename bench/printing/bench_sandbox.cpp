#include "bench_sandbox.h"

#include <cups/cups.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "sandbox_shell.h"

namespace bench_sandbox {
namespace {

// VANTRY_BENCH_SANDBOX_DIR lets two people on one machine bench side by side.
std::string folder() {
  if (const char* chosen = std::getenv("VANTRY_BENCH_SANDBOX_DIR"); chosen && *chosen)
    return chosen;
  return "/tmp/vantry-bench-sandbox-" + std::to_string(getuid());
}

std::string capture(const std::string& command) {
  int status = 0;
  return sandbox_shell::read_command(command, status);
}

using sandbox_shell::load_exports;

std::string script(const std::string& arguments) {
  return "VANTRY_SANDBOX_DIR=" + folder() + " " + VANTRY_SANDBOX_SCRIPT + " " + arguments;
}

// Every job the scheduler keeps, finished ones included (lpstat lists at
// most 500, the service only what the pages show).
int count_jobs() {
  cups_job_t* jobs = nullptr;
  int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count < 0 ? 0 : count;
}

// Creates a job that waits (held) with a one-line document.
int submit_held(http_t* http, const std::string& queue) {
  cups_option_t* options = nullptr;
  int count = cupsAddOption("job-hold-until", "indefinite", 0, &options);
  int job = cupsCreateJob(http, queue.c_str(), "Bench document", count, options);
  cupsFreeOptions(count, options);
  if (job <= 0) return 0;
  const char text[] = "A line of text.\n";
  cupsStartDocument(http, queue.c_str(), job, "bench.txt", CUPS_FORMAT_TEXT, 1);
  cupsWriteRequestData(http, text, sizeof text - 1);
  cupsFinishDocument(http, queue.c_str());
  return job;
}

// lpstat -r exits 0 either way: its words tell.
bool scheduler_running() {
  const std::string said = capture("lpstat -r 2>&1");
  return said.find("scheduler is running") != std::string::npos &&
         said.find("not running") == std::string::npos;
}

}  // namespace

Population& population() {
  static Population made;
  return made;
}

bool start() {
  std::string exports = capture(script("start"));
  if (exports.find("CUPS_SERVER") == std::string::npos) return false;
  load_exports(exports);
  return true;
}

// Filling a scheduler to a site's size takes many minutes, so a sandbox
// left running by an earlier run is taken over with the queues and jobs
// it holds; populate() adds only what is missing.
bool start_or_reuse() {
  std::string exports = capture(script("env") + " 2>/dev/null");
  if (exports.find("CUPS_SERVER") != std::string::npos) {
    load_exports(exports);
    if (scheduler_running()) return true;
    stop();
  }
  return start();
}

void stop() { run_quietly(script("stop")); }

int run_quietly(const std::string& command) {
  return std::system(("(" + command + ") >/dev/null 2>&1").c_str());
}

namespace {

std::filesystem::path ppd_of(const std::string& queue) {
  return std::filesystem::path(std::getenv("CUPS_SERVERROOT")) / "ppd" / (queue + ".ppd");
}

// lpadmin returns before the queue can take text.
bool wait_for_ppd(const std::string& queue) {
  for (int wait = 0; wait < 6000; ++wait) {
    if (std::filesystem::exists(ppd_of(queue))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

// Each further queue takes a copy of the first one's PPD instead of asking
// the printer again (`-m everywhere`): that path made the scheduler (CUPS
// 2.4.2) abort with a corrupted heap after 300-460 queues added one after
// the other, and it costs a round trip to the printer per queue. Queues are
// added in batches, each waited for, so a scheduler that dies is said at
// once with how far it got.
Population populate(int printers, int jobs) {
  Population population;
  population.queues = {"Office_Laser", "Studio_Photo", "Front_Desk"};
  population.printer_uri = capture(script("printer Bench_00"));
  population.queues.push_back("Bench_00");
  const std::string shared_ppd = folder() + "/bench-queue.ppd";
  std::filesystem::copy_file(ppd_of("Bench_00"), shared_ppd,
                             std::filesystem::copy_options::overwrite_existing);
  constexpr int kBatch = 25;
  std::vector<std::string> batch;
  for (int i = 1; static_cast<int>(population.queues.size()) < printers; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Bench_%02d", i);
    if (!std::filesystem::exists(ppd_of(name))) {
      run_quietly("lpadmin -p " + std::string(name) + " -E -v " + population.printer_uri + " -P " +
                  shared_ppd);
      batch.emplace_back(name);
    }
    population.queues.emplace_back(name);
    if (static_cast<int>(batch.size()) < kBatch &&
        static_cast<int>(population.queues.size()) < printers)
      continue;
    for (const auto& queue : batch) wait_for_ppd(queue);
    batch.clear();
    if (!scheduler_running()) {
      std::fprintf(stderr, "bench sandbox: the scheduler stopped after %zu queues\n",
                   population.queues.size());
      stop();
      std::exit(1);
    }
  }
  population.idle_queue = "Bench_01";
  population.paused_queue = "Bench_02";
  run_quietly("cupsdisable " + population.paused_queue);

  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                              HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
  int missing = jobs - count_jobs();
  for (int i = 0; i < missing; ++i) {
    const std::string& queue = population.queues[3 + i % (population.queues.size() - 3)];
    int job = submit_held(http, queue);
    // Three in four end up in the history.
    if (job > 0 && i % 4 != 0) cupsCancelJob2(http, queue.c_str(), job, 0);
  }
  httpClose(http);
  return population;
}

int held_job(const std::string& queue) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                              HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
  int job = submit_held(http, queue);
  httpClose(http);
  return job;
}

}  // namespace bench_sandbox
