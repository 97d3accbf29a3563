#pragma once

#include <memory>
#include <optional>
#include <string>

#include "messages/messages.h"
#include "messages/notice.h"
#include "printing/service.h"

// Asking for an account when the print system refuses an operation until
// someone signs in, and repeating the operation with it.
namespace vantry {

class Vantry;

// The open question: what to repeat, and how it went so far.
struct LoginQuestion {
  std::shared_ptr<const RepeatedOperation> operation;
  std::string purpose;
  // The operation's failure notice, for when the user gives up.
  Notice failure;
  // How often the print system refused a login given here.
  int refusals = 0;
  // A login is being tried.
  bool checking = false;
  std::optional<std::string> refused_user;
};

// After this many refusals the question ends with a notice.
inline constexpr int kLoginRefusals = 3;

namespace login_flow {

// The print system asked for an account (first time), or refused the one
// given (`refused_user` set).
void asked(Vantry& root, LoginNeeded message);
// Repeats the operation with the user name and password typed in; the
// password is taken out of its field and wiped there.
void submit(Vantry& root);
void cancel(Vantry& root);
// An operation ended; one that ran with a login closes the question.
void operation_finished(Vantry& root, const OperationFinished& message);
// The login given for the operation being started, taken: only the run
// the user signed in for gets it.
std::shared_ptr<const printing::Login> take_login(Vantry& root);

// The account the desktop session runs as, for the question's user name.
std::string session_user();

}  // namespace login_flow
}  // namespace vantry
