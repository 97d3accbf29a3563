#include "operations/operation.h"

namespace vantry {

void start_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender, const std::string& thread_name,
                     std::function<printing::Status()> call, notices::Outcomes outcomes) {
  runner.start(thread_name, [sender, call = std::move(call), outcomes = std::move(outcomes)] {
    const Notice& chosen = call() ? outcomes.success : outcomes.failure;
    sender.send(OperationFinished{chosen.title, chosen.detail, chosen.success});
  });
}

}  // namespace vantry
