#include "operations/operation.h"

#include <exception>

namespace vantry {

OperationFinished finished(const Notice& notice) {
  return OperationFinished{notice.title, notice.detail, notice.success, notice.action};
}

void start_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender,
                     const std::string& thread_name, std::function<Notice()> work,
                     Notice not_started) {
  const bool started = runner.start(thread_name, [sender, work = std::move(work), not_started] {
    Notice notice = not_started;
    try {
      notice = work();
    } catch (const std::exception&) {
      notice = not_started;
    }
    sender.send(finished(notice));
  });
  if (!started) sender.send(finished(not_started));
}

void start_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender,
                     const std::string& thread_name, std::function<printing::Status()> call,
                     notices::Outcomes outcomes) {
  Notice failure = outcomes.failure;
  start_operation(
      runner, sender, thread_name,
      [call = std::move(call), outcomes = std::move(outcomes)] {
        return call().has_value() ? outcomes.success : outcomes.failure;
      },
      std::move(failure));
}

}  // namespace vantry
