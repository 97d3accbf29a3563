/*
 * Runs a print-system call on the print-system lane and turns its Status into the message the
 * window receives: a success or failure notice, or a LoginNeeded request when the print system
 * refused for lack of authorization. The Authorization is held in a shared pointer that the thread
 * drops before sending, and a job that cannot start or throws sends the failure notice instead.
 */
#include "operations/authorized.h"

#include <exception>

#include "operations/operation.h"

namespace vantry {

Notice needs_password_notice(const Notice& failure) {
  return Notice{failure.title,
                "The print system asks for a password for this. Try it in the Vantry window.",
                false};
}

namespace {

AppMessage report(const printing::Status& result, const notices::Outcomes& outcomes,
                  const Authorization& authorization) {
  // after_login marks the result of a run that used a login the user gave.
  const bool given = authorization.login != nullptr;
  if (result) {
    auto message = finished(outcomes.success);
    message.after_login = given;
    return message;
  }
  if (!result.error().not_authorized) {
    auto message = finished(outcomes.failure);
    message.after_login = given;
    return message;
  }
  // Callers that cannot be asked get a notice that keeps the failure title but explains that a
  // password is needed.
  if (!authorization.may_ask) return finished(needs_password_notice(outcomes.failure));
  LoginNeeded needed{authorization.repeat, authorization.purpose, std::nullopt,
                     finished(outcomes.failure)};
  // On a repeated refusal the login's user is passed on, so the question can say which account was
  // refused.
  if (given) needed.refused_user = authorization.login->user();
  return needed;
}

}  // namespace

void start_authorized_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender,
                                const std::string& thread_name,
                                std::shared_ptr<printing::PrintingService> service,
                                ServiceCall call, notices::Outcomes outcomes,
                                Authorization authorization) {
  auto given = std::make_shared<Authorization>(std::move(authorization));
  // Built before the job starts, so a failed start and a thrown exception both send the same
  // failure notice.
  const OperationFinished not_started = finished(outcomes.failure);
  const bool started = runner.start(
      Lane::kPrintSystem, thread_name,
      [sender, service, call = std::move(call), outcomes, given, not_started]() mutable {
        AppMessage message = not_started;
        try {
          const auto result = given->login
                                  ? service->as_user(*given->login, [&] { return call(*service); })
                                  : call(*service);
          message = report(result, outcomes, *given);
        } catch (const std::exception&) {
          message = not_started;
        }
        // The password goes before the report, so that nothing outlives
        // the run that needed it.
        given.reset();
        sender.send(std::move(message));
      });
  if (!started) sender.send(not_started);
}

}  // namespace vantry
