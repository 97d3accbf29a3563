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

// Starts a notice-producing operation on the print system's lane: the
// thread runs `call`, picks the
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

// Starts `work` on a named thread of `lane` and sends the message it
// returns. When no runner is given, the thread cannot start, or the work
// throws, `fallback` is sent in its place, so whoever waits for the report
// hears exactly once.
void start_reporting(const std::shared_ptr<Runner>& runner,
                     const toolkit::Sender<AppMessage>& sender, Lane lane,
                     const std::string& thread_name, std::function<AppMessage()> work,
                     AppMessage fallback);

// The same for work that reports through the sender itself, perhaps more
// than once (progress before the end); `fallback` is sent only when the
// thread cannot start or the work throws.
void start_reporting(const std::shared_ptr<Runner>& runner,
                     const toolkit::Sender<AppMessage>& sender, Lane lane,
                     const std::string& thread_name,
                     std::function<void(const toolkit::Sender<AppMessage>&)> work,
                     AppMessage fallback);

// Returns the message that reports a notice.
OperationFinished finished(const Notice& notice);

}  // namespace vantry
