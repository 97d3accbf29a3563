// Operations the scheduler allows only after a password (a queue with the
// sandbox's "locked" policy and a sandbox login made for the test).
#include <gtest/gtest.h>

#include <unistd.h>

#include "environment.h"
#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using printing::QueueState;

// Queue that SetUp puts under the "locked" operation policy; TearDown sets it back to the default
// policy and re-enables it, so a later run starts from a running queue.
constexpr char kQueue[] = "T_locked";
// The account the sandbox script's "login" command makes in SetUp; only this name with kPassword
// gets past the locked policy.
constexpr char kUser[] = "vantry-admin";
constexpr char kPassword[] = "pr1nt-Adm1n";

class LockedQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scheduler checks passwords with PAM as root, through a service
    // the sandbox swaps in a mount namespace of its own.
    if (geteuid() != 0 ||
        sandbox::run_status("unshare", {"-m", "--propagation", "private", "true"}) != 0) {
      // Skips the test rather than failing it when the process is not root or cannot make a
      // private mount namespace.
      VANTRY_SKIP_WITHOUT("root and mount namespaces, for the scheduler's password check");
    }
    // The login must exist before any test asks for it; a fatal failure here keeps the test body
    // from running.
    ASSERT_EQ(sandbox::run_status(VANTRY_SANDBOX_SCRIPT, {"login", kUser, kPassword}), 0);
    sandbox::printer(kQueue);
    // The lock goes on after the queue exists, so every service call in the tests meets it.
    ASSERT_EQ(sandbox::run_status("lpadmin", {"-p", kQueue, "-o", "printer-op-policy=locked"}), 0);
  }
  // The policy is reset before cupsenable, so the resume runs under the default policy; return
  // codes are ignored because a queue that was never stopped needs nothing.
  void TearDown() override {
    sandbox::run_status("lpadmin", {"-p", kQueue, "-o", "printer-op-policy=default"});
    sandbox::run_status("cupsenable", {kQueue});
  }

  // value() throws if the queue is not listed, so a vanished queue fails the test instead of
  // yielding a state.
  QueueState state() { return probe::find_queue(*service, kQueue).value().state; }

  std::unique_ptr<printing::PrintingService> service = printing::make_system_service();
};

// No as_user wrapper: the call must fail with not_authorized set, not as some other error.
TEST_F(LockedQueue, WithoutALoginTheRefusalSaysAnAccountIsNeeded) {
  auto paused = service->set_enabled(kQueue, false);
  ASSERT_FALSE(paused.has_value());
  EXPECT_TRUE(paused.error().not_authorized);
  // NE rather than EQ idle, so any state other than stopped passes.
  EXPECT_NE(state(), QueueState::stopped);
}

TEST_F(LockedQueue, TheRightPasswordPausesAndResumes) {
  const printing::Login login(kUser, kPassword);
  // Only the call made inside the lambda carries the login.
  auto paused = service->as_user(login, [&] { return service->set_enabled(kQueue, false); });
  ASSERT_TRUE(paused.has_value()) << paused.error().text;
  EXPECT_EQ(state(), QueueState::stopped);
  auto resumed = service->as_user(login, [&] { return service->set_enabled(kQueue, true); });
  ASSERT_TRUE(resumed.has_value()) << resumed.error().text;
  EXPECT_NE(state(), QueueState::stopped);
}

TEST_F(LockedQueue, AWrongPasswordOrAnUnknownAccountIsRefusedOnce) {
  struct Case {
    const char* user;
    const char* password;
  };
  // Wrong password, unknown account and empty password must each be refused the same way.
  for (const Case c : {Case{kUser, "wrong"}, Case{"nobody-here", kPassword}, Case{kUser, ""}}) {
    SCOPED_TRACE(c.user + std::string(" / ") + c.password);
    const printing::Login login(c.user, c.password);
    auto paused = service->as_user(login, [&] { return service->set_enabled(kQueue, false); });
    ASSERT_FALSE(paused.has_value());
    EXPECT_TRUE(paused.error().not_authorized);
    // A refusal must come straight back, not after waiting for an answer that never arrives.
    EXPECT_FALSE(paused.error().timed_out);
    // Checked after every case, so a wrongly accepted earlier case cannot hide behind an already
    // stopped queue.
    EXPECT_NE(state(), QueueState::stopped);
  }
}

TEST_F(LockedQueue, TheLoginServesOnlyTheCallItWasGivenFor) {
  const printing::Login login(kUser, kPassword);
  ASSERT_TRUE(
      service->as_user(login, [&] { return service->set_enabled(kQueue, false); }).has_value());
  // Afterwards the thread is asked again, and refused without a prompt.
  auto resumed = service->set_enabled(kQueue, true);
  ASSERT_FALSE(resumed.has_value());
  EXPECT_TRUE(resumed.error().not_authorized);
  // The queue stays stopped here; TearDown is what resumes it.
  EXPECT_EQ(state(), QueueState::stopped);
}

TEST_F(LockedQueue, HoldingADocumentThereNeedsTheLoginToo) {
  auto id = sandbox::job(kQueue, "held");
  auto released = service->release_job(id);
  ASSERT_FALSE(released.has_value());
  EXPECT_TRUE(released.error().not_authorized);
  const printing::Login login(kUser, kPassword);
  EXPECT_TRUE(service->as_user(login, [&] { return service->release_job(id); }).has_value());
  // The dereference assumes find_job still lists the released job.
  EXPECT_FALSE(probe::find_job(*service, id)->held_until.has_value());
}

}  // namespace
