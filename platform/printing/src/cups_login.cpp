#include "cups_login.h"

namespace printing::ipp {

namespace {

// libcups keeps its user and password callback per thread too.
thread_local const Login* current_login = nullptr;

}  // namespace

ThreadLogin::ThreadLogin(const Login& login) : previous_user_(cupsUser()) {
  current_login = &login;
  cupsSetUser(login.user().c_str());
}

ThreadLogin::~ThreadLogin() {
  current_login = nullptr;
  cupsSetUser(previous_user_.c_str());
}

const char* answer_password(const char*, http_t*, const char*, const char*, void*) {
  return current_login ? current_login->password() : nullptr;
}

}  // namespace printing::ipp
