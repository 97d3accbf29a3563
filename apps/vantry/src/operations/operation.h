#pragma once

#include <functional>
#include <string>

#include "operations/notices.h"
#include "operations/runner.h"
#include "printing/service.h"
#include "surface/messages.h"
#include "toolkit/channel.h"

namespace vantry {

// Starts a notice-producing operation: the thread runs `call`, picks the
// success or failure notice and reports one OperationFinished. The print
// system's own error text is never used.
void start_operation(Runner& runner, const toolkit::Sender<AppMessage>& sender, const std::string& thread_name,
                     std::function<printing::Status()> call, notices::Outcomes outcomes);

}  // namespace vantry
