#pragma once

#include <string>
#include <vector>

// The sandbox print system the integration tests run against.
//
// The tests use the sandbox named by VANTRY_SANDBOX_DIR and CUPS_SERVER
// when the caller prepared one (eval "$(scripts/sandbox start)"); otherwise
// the one the CTest fixture started in the build's sandbox folder; and
// when the binary runs on its own, they start that one themselves and stop
// it at the end.
namespace sandbox {

// The sandbox folder.
std::string dir();

// Runs scripts/sandbox with the given arguments (already quoted for the
// shell) and returns what it printed, without the final newline. Fails the
// current test when the script fails.
std::string run(const std::vector<std::string>& arguments);

// Runs a program of the print system's tools (cupsreject...) and returns its
// exit code, -1 when it did not run to its end.
int run_status(const std::string& program, const std::vector<std::string>& arguments);

// A virtual printer of its own for `queue`, with the queue added unless
// `add_queue` is false; returns the printer's address.
std::string printer(const std::string& queue, bool add_queue = true);

// Submits a job of the given kind (active, held, fail, stop, complete)
// with lp and returns its id "QUEUE-N".
std::string job(const std::string& queue, const std::string& kind, int seconds = 30);

// Whether avahi runs in the sandbox, so that printers are advertised.
bool has_dnssd();

}  // namespace sandbox
