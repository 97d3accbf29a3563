// The question for an account, asked in place of the page when the print
// system refuses an operation until someone signs in.

#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"
#include "toolkit/controls.h"

namespace vantry {

using namespace parts;
using toolkit::Column;
using toolkit::Row;
using toolkit::WidgetBox;

namespace {

// Stacks a body-text caption six pixels above a control, so each field reads as a labelled pair.
WidgetBox labelled(std::string label, WidgetBox control) {
  auto column = std::make_unique<Column>();
  column->push(body_text(std::move(label)));
  column->push(toolkit::gap(6));
  column->push(std::move(control));
  return column;
}

WidgetBox entries(const Vantry& root) {
  // One submit action is shared by both fields: pressing Enter in either sends the same
  // SubmitLogin as the Sign in button. The lambda holds its own copy of the sender.
  const auto submit = [sender = root.sender] { sender.send(SubmitLogin{}); };
  // Each input is made from state held on root, login_user and login_password; this view keeps no
  // text of its own.
  auto user = toolkit::TextInput::from_state(root.login_user);
  user->with_id("vantry.login.user").label = "User name";
  user->on_submit = submit;
  auto password = toolkit::TextInput::from_state(root.login_password);
  password->with_id("vantry.login.password").label = "Password";
  password->secret = true;
  password->on_submit = submit;
  auto column = std::make_unique<Column>();
  column->push(labelled("User name", std::move(user)));
  column->push(toolkit::gap(14));
  column->push(labelled("Password", std::move(password)));
  return column;
}

WidgetBox answers(const Vantry& root, const LoginQuestion& question) {
  auto row = std::make_unique<Row>();
  // While a check is running, the Sign in button is replaced by text, so it cannot be pressed
  // again; on_submit in either field is still set and still sends SubmitLogin.
  if (question.checking) {
    row->push(body_text("Checking the password…"));
  } else {
    auto sign_in = message_button("vantry.login.submit", "Sign in", toolkit::Icon::kNone,
                                  root.sender, SubmitLogin{});
    sign_in->style = toolkit::ButtonStyle::Primary;
    row->push(std::move(sign_in));
  }
  // Cancel is offered in both states and sends CancelLogin even while the password is being
  // checked.
  row->push(message_button("vantry.login.cancel", "Cancel", toolkit::Icon::kNone, root.sender,
                           CancelLogin{}));
  return row;
}

}  // namespace

// The heading reads "Sign in to " followed by purpose, so purpose must be a phrase that completes
// that sentence.
WidgetBox build_login_question(const Vantry& root, const LoginQuestion& question) {
  auto page = std::make_unique<Column>();
  page->push(heading("Sign in to " + question.purpose, 24));
  page->push(toolkit::gap(12));
  page->push(
      body_text("The print system lets only some accounts do this. Sign in with one of them."));
  page->push(toolkit::gap(16));
  // When refused_user holds a name, a problem banner above the form names the account that was not
  // accepted; with no name the form appears without it.
  if (question.refused_user) {
    page->push(
        std::make_unique<toolkit::Banner>(toolkit::BannerKind::kProblem, "Not accepted",
                                          "The print system did not accept this password for " +
                                              *question.refused_user + ". Check it and try again.",
                                          toolkit::Theme::dark()));
    page->push(toolkit::gap(16));
  }
  auto body = std::make_unique<Column>();
  body->push(entries(root));
  body->push(toolkit::gap(20));
  body->push(answers(root, question));
  body->push(toolkit::gap(12));
  body->push(secondary_text("Vantry uses the password for this once and does not keep it."));
  page->push(toolkit::card::surface("Account", std::move(body)));
  return page_frame(std::move(page), kNarrowFrame);
}

}  // namespace vantry
