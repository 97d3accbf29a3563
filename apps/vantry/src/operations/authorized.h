#pragma once

#include <functional>
#include <memory>
#include <string>

#include "messages/messages.h"
#include "operations/notices.h"
#include "operations/runner.h"
#include "printing/service.h"
#include "toolkit/channel.h"

namespace vantry {

// What an operation that the print system may refuse until someone signs
// in needs besides its call.
struct Authorization {
  // The message that started it, to repeat once the user signed in.
  std::shared_ptr<const RepeatedOperation> repeat;
  // What it does, as the login question says it: "pause Office Laser".
  std::string purpose;
  // The account the user gave, for this run only; none on the first run.
  std::shared_ptr<const printing::Login> login;
  // Whether the user can be asked: automation callers are never asked and
  // get the refusal as a failure instead.
  bool may_ask = true;
};

// Starts a notice-producing operation like start_operation. When the print
// system asks who is asking, it reports LoginNeeded instead of a notice if
// the user can be asked, else the failure notice that says a password is
// needed. The login is used on the operation's thread only, and dropped (its
// password wiped) when the thread ends.
using ServiceCall = std::function<printing::Status(printing::PrintingService&)>;
void start_authorized_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender,
                                const std::string& thread_name,
                                std::shared_ptr<printing::PrintingService> service,
                                ServiceCall call, notices::Outcomes outcomes,
                                Authorization authorization);

// The failure notice of an operation that needed a password nobody could
// be asked for.
Notice needs_password_notice(const Notice& failure);

}  // namespace vantry
