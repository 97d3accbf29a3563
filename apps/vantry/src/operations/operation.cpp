#include "operations/operation.h"

#include <exception>

namespace vantry {

OperationFinished finished(const Notice& notice) {
  return OperationFinished{notice.title, notice.detail, notice.success};
}

void start_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender,
                     const std::string& thread_name, std::function<printing::Status()> call,
                     notices::Outcomes outcomes) {
  const Notice failure = outcomes.failure;
  const bool started =
      runner.start(thread_name, [sender, call = std::move(call), outcomes = std::move(outcomes)] {
        bool succeeded = false;
        try {
          succeeded = call().has_value();
        } catch (const std::exception&) {
          succeeded = false;
        }
        sender.send(finished(succeeded ? outcomes.success : outcomes.failure));
      });
  if (!started) sender.send(finished(failure));
}

}  // namespace vantry
