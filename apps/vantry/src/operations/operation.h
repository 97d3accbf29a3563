#pragma once

#include <functional>
#include <string>

#include "messages/messages.h"
#include "operations/notices.h"
#include "operations/runner.h"
#include "printing/service.h"
#include "toolkit/channel.h"

namespace vantry {

// Starts a notice-producing operation: the thread runs `call`, picks the
// success or failure notice and reports one OperationFinished. The print
// system's own error text is never used. A thread that cannot start, or a
// call that throws, reports the failure notice, so every operation ends with
// exactly one OperationFinished.
void start_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender,
                     const std::string& thread_name, std::function<printing::Status()> call,
                     notices::Outcomes outcomes);

// The same for work that picks its notice itself; `not_started` is reported
// when the thread cannot start, or the work throws.
void start_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender,
                     const std::string& thread_name, std::function<Notice()> work,
                     Notice not_started);

// Returns the message that reports a notice.
OperationFinished finished(const Notice& notice);

}  // namespace vantry
