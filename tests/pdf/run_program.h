#pragma once

#include <string>
#include <vector>

namespace pdf_test {

struct ProgramResult {
  int exit_code = -1;  // -1 when the program could not be started or was killed
  std::string output;  // what it wrote to standard output
};

// Runs a program directly (no shell) and collects its standard output;
// standard error passes through to the test log.
ProgramResult run_program(const std::vector<std::string>& argv);

// A fresh directory under the temporary directory, removed with everything
// in it when the value goes away.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace pdf_test
