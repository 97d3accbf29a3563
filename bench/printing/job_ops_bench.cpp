// Job operations beside the command-line tools: cancel (cancel), send
// again (lp -i N -H restart) and print (lp). Jobs go to a paused queue so
// that nothing prints while the clock runs.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench_sandbox.h"
#include "printing/ipp_mapping.h"
#include "printing/system_service.h"

namespace {

using bench_sandbox::held_job;
using bench_sandbox::population;
using bench_sandbox::run_quietly;

// Every job operation here goes to the paused queue, so the held jobs never print and stay there
// to be acted on.
std::string job_id(int number) {
  return printing::format_job_id(population().paused_queue, number);
}

void BM_Cancel_Service(benchmark::State& state) {
  auto service = printing::make_system_service();
  for (auto _ : state) {
    // Making the held job happens outside the clock, so only the cancel itself is timed.
    state.PauseTiming();
    std::string id = job_id(held_job(population().paused_queue));
    state.ResumeTiming();
    if (!service->cancel_job(id)) state.SkipWithError("cancel failed");
  }
}

void BM_Cancel_Cli(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string id = job_id(held_job(population().paused_queue));
    state.ResumeTiming();
    // The whole `cancel` process is timed, start-up included, to match the service call above.
    run_quietly("cancel " + id);
  }
}

void BM_Retry_Service(benchmark::State& state) {
  auto service = printing::make_system_service();
  for (auto _ : state) {
    state.PauseTiming();
    std::string id = job_id(held_job(population().paused_queue));
    // The job is canceled first so that it is finished and there is something to send again. The
    // same id is then retried.
    service->cancel_job(id);
    state.ResumeTiming();
    if (!service->retry_job(id)) state.SkipWithError("retry failed");
    state.PauseTiming();
    // The retried job is canceled again off the clock, so paused-queue jobs do not pile up from
    // round to round.
    service->cancel_job(id);
    state.ResumeTiming();
  }
}

void BM_Retry_Lp(benchmark::State& state) {
  auto service = printing::make_system_service();
  for (auto _ : state) {
    state.PauseTiming();
    int number = held_job(population().paused_queue);
    // The job goes through the same untimed cancel as in BM_Retry_Service, so both retries start
    // from a finished job.
    service->cancel_job(job_id(number));
    state.ResumeTiming();
    // `lp -i` takes only the job number, while the service takes the queue-qualified id from
    // job_id.
    run_quietly("lp -i " + std::to_string(number) + " -H restart");
    state.PauseTiming();
    service->cancel_job(job_id(number));
    state.ResumeTiming();
  }
}

// The same fixed file is written over each time it is called.
std::string small_document() {
  std::string path = "/tmp/vantry-bench-print.txt";
  std::ofstream(path) << "A page of text for the benchmark.\n";
  return path;
}

void BM_Print_Service(benchmark::State& state) {
  auto service = printing::make_system_service();
  std::string document = small_document();
  for (auto _ : state) {
    // Each round adds one more job to the paused queue, and none of them print.
    if (!service->print_document(population().paused_queue, document, 1, false)) {
      state.SkipWithError("print failed");
    }
  }
  // Clears every job left on the paused queue, including the 40 this run added.
  run_quietly("cancel -a " + population().paused_queue);
}

void BM_Print_Lp(benchmark::State& state) {
  std::string document = small_document();
  for (auto _ : state) run_quietly("lp -d " + population().paused_queue + " " + document);
  run_quietly("cancel -a " + population().paused_queue);
}

// Steps outside the clock would otherwise multiply the run time.
constexpr int kJobOpRounds = 40;

// Each of these runs exactly kJobOpRounds rounds, however fast a round is.
BENCHMARK(BM_Cancel_Service)->Unit(benchmark::kMillisecond)->Iterations(kJobOpRounds);
BENCHMARK(BM_Cancel_Cli)->Unit(benchmark::kMillisecond)->Iterations(kJobOpRounds);
BENCHMARK(BM_Retry_Service)->Unit(benchmark::kMillisecond)->Iterations(kJobOpRounds);
BENCHMARK(BM_Retry_Lp)->Unit(benchmark::kMillisecond)->Iterations(kJobOpRounds);
BENCHMARK(BM_Print_Service)->Unit(benchmark::kMillisecond)->Iterations(kJobOpRounds);
BENCHMARK(BM_Print_Lp)->Unit(benchmark::kMillisecond)->Iterations(kJobOpRounds);

}  // namespace
