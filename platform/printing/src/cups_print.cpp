#include <array>
#include <fstream>

#include "cups_calls.h"
#include "printing/document_format.h"
#include "printing/queue_name.h"

namespace printing::cups {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kSniffBytes = 4096;

ServiceError failed(std::string text) { return ServiceError{std::move(text)}; }

// Takes a half-sent job back so that it does not wait in the queue forever.
void withdraw(const ipp::Endpoint& endpoint, const std::string& queue, int job) {
  if (auto http = ipp::connect(endpoint)) cupsCancelJob2(http->get(), queue.c_str(), job, 0);
}

ServiceError stalled(ipp::Connection& http, const char* what) {
  if (http.timed_out()) return ipp::timed_out_error(what, http.limit());
  return failed(std::string(what) + ": " + cupsLastErrorString());
}

std::string sniff_format(std::ifstream& file) {
  std::array<std::uint8_t, kSniffBytes> head{};
  file.read(reinterpret_cast<char*>(head.data()), head.size());
  auto length = static_cast<std::size_t>(file.gcount());
  file.clear();
  file.seekg(0);
  return detect_document_format(std::span(head.data(), length));
}

// Each piece of the document gets the upload limit of its own, so that
// only a scheduler that stops taking data ends the upload.
Status send_document(ipp::Connection& http, const std::string& queue, int job,
                     const std::string& title, const std::string& format, std::ifstream& file) {
  http.set_limit(ipp::kUploadLimit);
  if (cupsStartDocument(http.get(), queue.c_str(), job, title.c_str(), format.c_str(), 1) !=
      HTTP_STATUS_CONTINUE) {
    return std::unexpected(stalled(http, "Send-Document"));
  }
  std::vector<char> buffer(kChunk);
  while (file) {
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    auto length = static_cast<std::size_t>(file.gcount());
    http.restart_limit();
    if (length > 0 &&
        cupsWriteRequestData(http.get(), buffer.data(), length) != HTTP_STATUS_CONTINUE) {
      if (http.timed_out()) return std::unexpected(stalled(http, "Send-Document"));
      cupsFinishDocument(http.get(), queue.c_str());
      return std::unexpected(failed("the scheduler stopped reading the document"));
    }
  }
  if (!file.eof()) {
    http.restart_limit();
    cupsFinishDocument(http.get(), queue.c_str());
    return std::unexpected(failed("could not read the document"));
  }
  http.restart_limit();
  if (cupsFinishDocument(http.get(), queue.c_str()) > IPP_STATUS_OK_CONFLICTING) {
    return std::unexpected(stalled(http, "Send-Document"));
  }
  return {};
}

}  // namespace

Status print_document(const ipp::Endpoint& endpoint, const std::string& queue,
                      const std::filesystem::path& document, std::uint16_t copies, bool two_sided) {
  if (!is_addressable_queue_name(queue)) return std::unexpected(failed("not a queue name"));
  if (copies < 1 || copies > 99) return std::unexpected(failed("copies must be 1 to 99"));
  std::error_code error;
  // Only regular files: a pipe or device could block the thread forever.
  if (!std::filesystem::is_regular_file(document, error)) {
    return std::unexpected(failed("not a readable file: " + document.string()));
  }
  std::ifstream file(document, std::ios::binary);
  if (!file) return std::unexpected(failed("cannot open " + document.string()));
  std::string format = sniff_format(file);

  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  cups_option_t* options = nullptr;
  int count = cupsAddOption("copies", std::to_string(copies).c_str(), 0, &options);
  count = cupsAddOption("sides", two_sided ? "two-sided-long-edge" : "one-sided", count, &options);
  std::string title = document.filename().string();
  http->restart_limit();
  int job = cupsCreateJob(http->get(), queue.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job <= 0) return std::unexpected(stalled(*http, "Create-Job"));

  auto sent = send_document(*http, queue, job, title, format, file);
  if (!sent) withdraw(endpoint, queue, job);
  return sent;
}

}  // namespace printing::cups
