#pragma once

#include <cups/cups.h>

#include <string>

#include "printing/service.h"

// The account that answers the scheduler's questions on this thread. Only a
// call given a login gets past a request for a password; every other call
// is refused at once, so that no thread ever blocks on a prompt.
namespace printing::ipp {

// Gives the login to the calls made on this thread while it lives: the
// scheduler's questions are answered with it, and requests name its user.
class ThreadLogin {
 public:
  explicit ThreadLogin(const Login& login);
  ~ThreadLogin();
  ThreadLogin(const ThreadLogin&) = delete;
  ThreadLogin& operator=(const ThreadLogin&) = delete;

 private:
  std::string previous_user_;
};

// libcups' password callback: the password of this thread's login, or none.
const char* answer_password(const char* prompt, http_t* http, const char* method,
                            const char* resource, void* data);

}  // namespace printing::ipp
