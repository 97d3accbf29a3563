/*
 * Runs background work so that each started job sends exactly one final report on the sender.
 * start_guarded wraps the work so that a thrown exception sends the fallback instead. Its callers
 * send the same fallback themselves when the runner refuses the job. The start_reporting and
 * start_operation overloads build on it: each value-returning form becomes one that sends its own
 * result. The Status form of start_operation picks one of two prepared notices and always runs on
 * the print-system lane.
 */
#include "operations/operation.h"

#include <exception>

namespace vantry {

OperationFinished finished(const Notice& notice) {
  return OperationFinished{notice.title, notice.detail, notice.success, notice.action};
}

namespace {

bool start_guarded(Runner& runner, const toolkit::Sender<AppMessage>& sender, Lane lane,
                   const std::string& thread_name,
                   std::function<void(const toolkit::Sender<AppMessage>&)> work,
                   const AppMessage& fallback) {
  // Sender, work and fallback are captured by value because the thread may run after this call and
  // its arguments are gone.
  return runner.start(lane, thread_name, [sender, work = std::move(work), fallback] {
    try {
      work(sender);
    } catch (const std::exception&) {
      sender.send(fallback);
    }
  });
}

}  // namespace

void start_reporting(const std::shared_ptr<Runner>& runner,
                     const toolkit::Sender<AppMessage>& sender, Lane lane,
                     const std::string& thread_name,
                     std::function<void(const toolkit::Sender<AppMessage>&)> work,
                     AppMessage fallback) {
  // The runner is dereferenced only when present. Both a missing runner and a refused start send
  // the fallback here, on the calling thread, since no job will run.
  if (!runner || !start_guarded(*runner, sender, lane, thread_name, std::move(work), fallback))
    sender.send(std::move(fallback));
}

void start_reporting(const std::shared_ptr<Runner>& runner,
                     const toolkit::Sender<AppMessage>& sender, Lane lane,
                     const std::string& thread_name, std::function<AppMessage()> work,
                     AppMessage fallback) {
  start_reporting(
      runner, sender, lane, thread_name,
      [work = std::move(work)](const toolkit::Sender<AppMessage>& to) { to.send(work()); },
      std::move(fallback));
}

void start_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender,
                     const std::string& thread_name, std::function<Notice()> work,
                     Notice not_started) {
  // Built once because it is needed twice: inside the thread when the work throws, and below when
  // the thread never starts.
  const AppMessage fallback = finished(not_started);
  if (!start_guarded(
          runner, sender, Lane::kPrintSystem, thread_name,
          [work = std::move(work)](const toolkit::Sender<AppMessage>& to) {
            to.send(finished(work()));
          },
          fallback))
    sender.send(fallback);
}

void start_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender,
                     const std::string& thread_name, std::function<printing::Status()> call,
                     notices::Outcomes outcomes) {
  // Copied before `outcomes` is moved into the lambda, because the failure notice is also the
  // report when the thread cannot start.
  Notice failure = outcomes.failure;
  start_operation(
      runner, sender, thread_name,
      [call = std::move(call), outcomes = std::move(outcomes)] {
        return call().has_value() ? outcomes.success : outcomes.failure;
      },
      std::move(failure));
}

}  // namespace vantry
