// The print system's own test page, printed the way its own tools print it:
// the page description it keeps in its data folder, sent with Print-Job and
// typed by the scheduler, which turns it into a page about the printer.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "cups_calls.h"
#include "printing/queue_name.h"

namespace printing::cups {

namespace {

// The page description is a few hundred bytes; a larger file is not it.
constexpr std::uintmax_t kLargestTestPage = 64 * 1024;

std::filesystem::path test_page_file() {
  const char* data = std::getenv("CUPS_DATADIR");
  const std::filesystem::path folder = data && *data ? data : "/usr/share/cups";
  return folder / "data" / "testprint";
}

Result<std::vector<char>> read_test_page() {
  const auto path = test_page_file();
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || !std::filesystem::is_regular_file(path, error) || size > kLargestTestPage) {
    return std::unexpected(ServiceError{"no test page at " + path.string()});
  }
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.eof() && file.fail()) {
    return std::unexpected(ServiceError{"cannot read " + path.string()});
  }
  return bytes;
}

}  // namespace

Status print_test_page(const ipp::Endpoint& endpoint, const std::string& queue) {
  if (!is_addressable_queue_name(queue)) {
    return std::unexpected(ServiceError{"not a queue name: \"" + queue + "\""});
  }
  auto page = read_test_page();
  if (!page) return std::unexpected(page.error());
  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  auto request =
      ipp::new_request(IPP_OP_PRINT_JOB, "printer-uri", ipp::printer_uri(endpoint, queue));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Test Page");
  // The scheduler knows the file's type; naming none lets it say.
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
               "application/octet-stream");
  const std::string resource = "/printers/" + queue;
  if (ipp::start_upload(*http, request.get(), resource.c_str()) != HTTP_STATUS_CONTINUE) {
    if (http->timed_out()) return std::unexpected(ipp::timed_out_error("Print-Job", http->limit()));
    return std::unexpected(ServiceError{"Print-Job was refused"});
  }
  http->restart_limit();
  if (cupsWriteRequestData(http->get(), page->data(), page->size()) != HTTP_STATUS_CONTINUE) {
    return std::unexpected(ServiceError{"the scheduler stopped reading the test page"});
  }
  auto answer = ipp::finish_upload(*http, IPP_OP_PRINT_JOB);
  if (!answer) return std::unexpected(answer.error());
  const ipp_status_t status = ippGetStatusCode(answer->get());
  if (status > IPP_STATUS_OK_CONFLICTING) {
    return std::unexpected(
        ServiceError{"Print-Job: " + ipp::status_message(answer->get(), status)});
  }
  return {};
}

}  // namespace printing::cups
