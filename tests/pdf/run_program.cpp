/*
 * Runs a program by fork and execvp, which searches PATH. It collects its standard output through
 * a pipe while standard error stays inherited, and gives an exit code only for a normal exit.
 * TemporaryDirectory creates a unique directory under the system temporary path and removes it,
 * contents and all, on destruction.
 */
#include "run_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace pdf_test {

ProgramResult run_program(const std::vector<std::string>& argv) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t pid = ::fork();
  // In the child, standard output goes to the pipe, and both original ends are closed so the
  // parent's read sees end of file once the child is done.
  if (pid == 0) {
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  ProgramResult result;
  char buffer[4096];
  // Reads until end of file, retrying reads interrupted by a signal and stopping on any other
  // error.
  for (ssize_t got; (got = ::read(pipe_fds[0], buffer, sizeof buffer)) != 0;) {
    if (got > 0)
      result.output.append(buffer, static_cast<std::size_t>(got));
    else if (errno != EINTR)
      break;
  }
  ::close(pipe_fds[0]);
  int status = 0;
  // pid > 0 skips waiting after a failed fork. A child killed by a signal leaves exit_code as
  // ProgramResult initialises it.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  return result;
}

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "vantry-pdf-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern becomes the new directory's path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary directory";
  }
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // The error_code overload keeps removal failures from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace pdf_test
