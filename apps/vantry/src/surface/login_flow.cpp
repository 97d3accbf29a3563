#include "surface/login_flow.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "surface/vantry.h"
#include "text/space.h"

namespace vantry::login_flow {

namespace {

void forget_entries(Vantry& root) {
  root.login_password->set(toolkit::EnteredText{});
  root.next_login.reset();
}

void close_question(Vantry& root, std::optional<Notice> notice) {
  root.login.reset();
  forget_entries(root);
  if (notice) root.notice = std::move(*notice);
  root.show_again();
}

Notice notice_of(const OperationFinished& message) {
  return Notice{message.title, message.detail, message.success, message.action};
}

}  // namespace

std::string session_user() {
  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name) return entry->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "";
}

void asked(Vantry& root, LoginNeeded message) {
  if (!message.refused_user) {
    // A new question; the name last typed stays, as people mostly sign in
    // as the same administrator again.
    root.login = LoginQuestion{std::move(message.operation),
                               std::move(message.purpose),
                               notice_of(message.failure),
                               0,
                               false,
                               std::nullopt};
    if (root.login_user->get().empty()) {
      root.login_user->set(toolkit::EnteredText(session_user()));
    }
    forget_entries(root);
    root.show_again();
    return;
  }
  // A refusal of a question the user has closed meanwhile: they were told
  // already that nothing happened.
  if (!root.login || !root.login->checking) return;
  auto& question = *root.login;
  question.checking = false;
  question.refused_user = *message.refused_user;
  if (++question.refusals >= kLoginRefusals) {
    Notice refused{question.failure.title,
                   "The account " + *message.refused_user +
                       " may not do this. Ask whoever looks after this printer.",
                   false};
    return close_question(root, std::move(refused));
  }
  root.show_again();
}

void submit(Vantry& root) {
  if (!root.login || root.login->checking) return;
  const std::string user(text::trim_space(root.login_user->get().text()));
  toolkit::EnteredText password = root.login_password->get();
  // The field is emptied at once, and the copy here wiped when it goes.
  root.login_password->set(toolkit::EnteredText{});
  if (user.empty()) return root.show_again();
  root.login->checking = true;
  root.next_login = std::make_shared<const printing::Login>(user, password.text());
  password.wipe();
  const AppMessage again = root.login->operation->message;
  root.show_again();
  handle(root, again);
  // Whatever the repeat did not take is not kept for another operation.
  root.next_login.reset();
}

void cancel(Vantry& root) {
  if (!root.login) return;
  close_question(root, root.login->failure);
}

void operation_finished(Vantry& root, const OperationFinished& message) {
  if (message.after_login && root.login) {
    root.login.reset();
    forget_entries(root);
  }
}

std::shared_ptr<const printing::Login> take_login(Vantry& root) {
  return std::exchange(root.next_login, nullptr);
}

}  // namespace vantry::login_flow
