// What a print system that offers less than the machine's gets by default,
// and the account given for one call.
#include <string.h>

#include "printing/service.h"

namespace printing {

namespace {

Status not_offered(const char* what) {
  return std::unexpected(ServiceError{std::string(what) + " is not offered by this print system"});
}

}  // namespace

void wipe(std::string& text) {
  // The whole buffer, as a short text may sit beyond what is in use now;
  // explicit_bzero is never left out as a store to memory about to die.
  text.resize(text.capacity());
  explicit_bzero(text.data(), text.size());
  text.clear();
}

Login::Login(std::string user, const std::string& password)
    : user_(std::move(user)), password_(password) {}

Login::~Login() { wipe(password_); }

Status PrintingService::hold_job(const std::string&) { return not_offered("holding documents"); }

Status PrintingService::release_job(const std::string&) {
  return not_offered("releasing documents");
}

Status PrintingService::print_test_page(const std::string&) { return not_offered("a test page"); }

Status PrintingService::as_user(const Login&, const std::function<Status()>& call) {
  return call();
}

}  // namespace printing
