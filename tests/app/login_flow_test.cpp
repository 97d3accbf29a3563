// Operations the print system refuses until someone signs in: the question,
// the one retry with the account given, and giving up after three refusals.
#include <gtest/gtest.h>

#include "root_fixture.h"

namespace vantry {
namespace {

using testing::RootTest;

// Each test starts with pause_office(), so every check below begins from a refused pause of Office
// with the sign-in question open, and later assertions compare against that first refusal.
class LoginTest : public RootTest {
 protected:
  // Pauses Office, whose print system wants an account first.
  void pause_office() {
    // The fake service is told to want an account before the root is built and refreshed, so the
    // pause sent below meets a refusal rather than succeeding.
    service->needs_login = true;
    make_refreshed_root();
    // Office's page is opened first, so the tests can check that the printer page is the one shown
    // again once the question closes.
    handle(*root, ShowPrinter{"Office"});
    handle(*root, SetPrinterEnabled{"Office", false});
    // Every helper settles before returning, so the refused pause and any repeat have been
    // answered before a test looks at the login state or the notice.
    settle();
  }
  void sign_in(const std::string& user, const std::string& password) {
    // The fields are set directly instead of typed; ASSERT_TRUE on the press stops the test if the
    // submit button is not on screen at that moment.
    root->login_user->set(toolkit::EnteredText(user));
    root->login_password->set(toolkit::EnteredText(password));
    ASSERT_TRUE(press("vantry.login.submit"));
    settle();
  }
  // Calls named "news" are dropped, so expectations list only the guarded operations and sign-in
  // attempts in order, e.g. {"pause Office", "as admin (accepted)", "pause Office"}.
  std::vector<std::string> operations() const {
    std::vector<std::string> asked;
    for (const auto& call : service->calls) {
      if (call != "news") asked.push_back(call);
    }
    return asked;
  }
};

TEST_F(LoginTest, ARefusalAsksForAnAccountPrefilledWithTheUser) {
  pause_office();
  ASSERT_TRUE(root->login.has_value());
  EXPECT_TRUE(shows("Sign in to pause Office"));
  // The user field starts with the session's user name, so only the password has to be typed.
  EXPECT_EQ(root->login_user->get().text(), login_flow::session_user());
  EXPECT_FALSE(root->notice.has_value());
  // A refresh meanwhile keeps the question on screen.
  handle(*root, Refresh{});
  settle();
  EXPECT_TRUE(shows("Sign in to pause Office"));
}

TEST_F(LoginTest, TheRightPasswordRepeatsTheOperationOnce) {
  pause_office();
  sign_in("admin", "s3cret");
  // One refused pause, one accepted sign-in, then exactly one repeat of the pause; a second repeat
  // would add a fourth entry.
  EXPECT_EQ(operations(),
            (std::vector<std::string>{"pause Office", "as admin (accepted)", "pause Office"}));
  EXPECT_FALSE(root->login.has_value());
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Printer paused");
  // Back on the page where the user pressed, and nothing kept of the
  // password.
  EXPECT_EQ(root->shown, PageKind::printer);
  EXPECT_TRUE(root->login_password->get().empty());
  EXPECT_EQ(root->next_login, nullptr);
}

TEST_F(LoginTest, ThreeRefusalsEndWithANoticeAboutTheAccount) {
  pause_office();
  // Each wrong answer adds one sign-in entry and one repeated pause; the question stays open after
  // refusals 1 and 2 and closes on the third.
  for (int refusal = 1; refusal <= 3; ++refusal) {
    SCOPED_TRACE(refusal);
    ASSERT_TRUE(root->login.has_value());
    sign_in("guest", "wrong");
    // Each answer is tried once, and the field is empty again at once.
    EXPECT_EQ(operations().back(), "pause Office");
    EXPECT_TRUE(root->login_password->get().empty());
    if (refusal < 3) {
      ASSERT_TRUE(root->login.has_value());
      EXPECT_EQ(root->login->refusals, refusal);
      EXPECT_TRUE(shows("Not accepted"));
    }
  }
  // Seven is the first pause plus three rounds of sign-in attempt and repeated pause: 1 + 3 × 2.
  EXPECT_EQ(operations().size(), 7u);
  EXPECT_FALSE(root->login.has_value());
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Could not pause printer");
  EXPECT_EQ(root->notice->detail,
            "The account guest may not do this. Ask whoever looks after this printer.");
  EXPECT_FALSE(root->notice->success);
}

TEST_F(LoginTest, ARefusalThenTheRightPasswordSucceeds) {
  pause_office();
  sign_in("admin", "typo");
  ASSERT_TRUE(root->login.has_value());
  // The refused name is kept on the question after a wrong password, and the next try with the
  // right one still succeeds.
  EXPECT_EQ(root->login->refused_user, "admin");
  sign_in("admin", "s3cret");
  EXPECT_FALSE(root->login.has_value());
  EXPECT_EQ(root->notice->title, "Printer paused");
}

TEST_F(LoginTest, CancelSaysNothingChangedAndRepeatsNothing) {
  pause_office();
  // A half-typed password is left in the field so the test can check that cancelling empties it.
  root->login_password->set(toolkit::EnteredText(std::string("half typed")));
  ASSERT_TRUE(press("vantry.login.cancel"));
  settle();
  EXPECT_EQ(operations(), std::vector<std::string>{"pause Office"});
  EXPECT_FALSE(root->login.has_value());
  EXPECT_TRUE(root->login_password->get().empty());
  EXPECT_EQ(root->notice->title, "Could not pause printer");
  EXPECT_EQ(root->shown, PageKind::printer);
}

TEST_F(LoginTest, AnEmptyUserNameIsNotSent) {
  pause_office();
  // A name of spaces only sends no sign-in, and the question stays open without showing that it is
  // checking.
  sign_in("  ", "s3cret");
  EXPECT_EQ(operations(), std::vector<std::string>{"pause Office"});
  ASSERT_TRUE(root->login.has_value());
  EXPECT_FALSE(root->login->checking);
}

TEST_F(LoginTest, AutomationGetsTheRefusalAsAFailureNotAQuestion) {
  service->needs_login = true;
  make_refreshed_root();
  std::string payload = "\"pause";
  payload += "\\u0000Office\"";
  // The request arriving this way is handled, but a refusal ends as a failure notice that points
  // to the window instead of opening the question.
  EXPECT_EQ(root->handle_resource_operation(1, "vantry.operation", payload).kind,
            toolkit::OperationOutcome::Kind::Handled);
  settle();
  EXPECT_FALSE(root->login.has_value());
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_FALSE(root->notice->success);
  EXPECT_EQ(root->notice->title, "Could not pause printer");
  EXPECT_EQ(root->notice->detail,
            "The print system asks for a password for this. Try it in the Vantry window.");
}

TEST_F(LoginTest, EveryGuardedOperationCanBeRepeatedWithALogin) {
  struct Case {
    AppMessage message;
    std::string purpose;
    std::string call;
    std::string success;
  };
  const Case cases[] = {
      {SetPrinterEnabled{"Office", true}, "Sign in to resume Office", "resume Office",
       "Printer resumed"},
      {CancelJob{"Office-3"}, "Sign in to cancel this document", "cancel Office-3",
       "Document canceled"},
      {RetryJob{"Office-3"}, "Sign in to print this document again", "retry Office-3",
       "Document sent again"},
      {HoldJob{"Office-3"}, "Sign in to hold this document", "hold Office-3", "Document held"},
      {ReleaseJob{"Office-3"}, "Sign in to release this document", "release Office-3",
       "Document released"},
      {PrintTestPage{"Office"}, "Sign in to print a test page on Office", "test-page Office",
       "Test page sent"},
  };
  // Every case gets its own fresh state: login required, an emptied call log and a new refreshed
  // root, so each list of operations holds only this case's calls.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    service->needs_login = true;
    service->calls.clear();
    make_refreshed_root();
    handle(*root, c.message);
    settle();
    EXPECT_TRUE(shows(c.purpose));
    sign_in("admin", "s3cret");
    EXPECT_EQ(operations(), (std::vector<std::string>{c.call, "as admin (accepted)", c.call}));
    ASSERT_TRUE(root->notice.has_value());
    EXPECT_EQ(root->notice->title, c.success);
  }
}

}  // namespace
}  // namespace vantry
