/*
 * Gives the printing tests a print system to run against, through a gtest global environment and
 * thin wrappers around the sandbox script. SetUp first keeps an environment the caller already
 * exported. Otherwise it reuses a scheduler still alive in the build's sandbox folder by loading
 * that folder's saved env file. Failing both, it runs the script's start and loads what the script
 * prints. Only in that last case does TearDown stop the sandbox. The other functions run the
 * script or a tool through sandbox_shell::run_program and read variables set by the caller or by
 * SetUp.
 */
#include "sandbox.h"

#include "sandbox_shell.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sandbox {
namespace {

// Set only when SetUp ran the start itself, so TearDown never stops a sandbox it merely reused.
bool g_started_here = false;

using sandbox_shell::load_exports;
using sandbox_shell::run_program;

bool scheduler_alive(const std::filesystem::path& folder) {
  std::ifstream file(folder / "run" / "cupsd.pid");
  int pid = 0;
  // The scheduler counts as alive only if the pid file holds a positive number and signal 0, which
  // tests for the process without touching it, succeeds.
  return file >> pid && pid > 0 && kill(pid, 0) == 0;
}

class SandboxEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // Both variables set means the caller prepared everything, so SetUp neither reuses nor starts
    // anything.
    if (std::getenv("VANTRY_SANDBOX_DIR") && std::getenv("CUPS_SERVER")) return;
    std::filesystem::path folder = VANTRY_TEST_SANDBOX_DIR;
    // Set before both branches so that dir() works whichever way the sandbox was found.
    setenv("VANTRY_SANDBOX_DIR", folder.c_str(), 1);
    if (scheduler_alive(folder)) {
      std::ifstream env(folder / "env");
      std::stringstream text;
      text << env.rdbuf();
      load_exports(text.str());
      return;
    }
    int status = 0;
    std::string exports = run_program(VANTRY_SANDBOX_SCRIPT, {"start"}, status);
    ASSERT_EQ(status, 0) << "scripts/sandbox start failed";
    load_exports(exports);
    g_started_here = true;
  }

  void TearDown() override {
    if (!g_started_here) return;
    int status = 0;
    run_program(VANTRY_SANDBOX_SCRIPT, {"stop"}, status);
  }
};

// Registration runs during static initialisation; gtest takes ownership of the environment and
// calls SetUp before the first test.
[[maybe_unused]] testing::Environment* const g_environment =
    testing::AddGlobalTestEnvironment(new SandboxEnvironment);

}  // namespace

std::string dir() {
  const char* folder = std::getenv("VANTRY_SANDBOX_DIR");
  return folder ? folder : "";
}

std::string run(const std::vector<std::string>& arguments) {
  int status = 0;
  std::string output = run_program(VANTRY_SANDBOX_SCRIPT, arguments, status);
  std::string shown;
  for (const auto& argument : arguments) shown += " " + argument;
  // EXPECT rather than ASSERT, so a failed script marks the test but its output is still returned.
  EXPECT_EQ(status, 0) << "scripts/sandbox" << shown;
  return output;
}

std::string printer(const std::string& queue, bool add_queue) {
  if (add_queue) return run({"printer", queue});
  return run({"printer", queue, "--no-queue"});
}

std::string job(const std::string& queue, const std::string& kind, int seconds) {
  return run({"job", queue, kind, std::to_string(seconds)});
}

int run_status(const std::string& program, const std::vector<std::string>& arguments) {
  int status = 0;
  // Only the exit status matters here; the printed output is thrown away.
  run_program(program, arguments, status);
  return status;
}

bool has_dnssd() {
  const char* flag = std::getenv("VANTRY_SANDBOX_DNSSD");
  // Only the exact value "1" counts; any other value or an unset variable means no DNS-SD.
  return flag && std::string(flag) == "1";
}

}  // namespace sandbox
