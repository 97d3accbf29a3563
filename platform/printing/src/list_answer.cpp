// Long answers (every printer, every job) read in large pieces.
//
// libcups reads an IPP answer a few bytes at a time, one system call each.
// Once a connection has a time limit, every one of those reads also waits
// on the socket first, twice: a list of 2,000 jobs took nine times as long
// (915 ms instead of 104 ms) on a loaded two-core machine. Reading the
// answer through a buffer of our own keeps the time limit and needs a few
// dozen reads instead of thousands. The request is sent and the HTTP
// status read exactly as cupsGetResponse does; list requests need no
// authentication, so its retries with credentials are not needed here.
#include <algorithm>
#include <array>
#include <cstring>

#include "ipp_client.h"

namespace printing::ipp {
namespace {

struct BufferedReader {
  http_t* http = nullptr;
  std::array<char, 32 * 1024> buffer{};
  std::size_t begin = 0;
  std::size_t end = 0;
};

// ippReadIO wants exactly `length` bytes or a failure.
ssize_t read_exactly(void* context, ipp_uchar_t* out, size_t length) {
  auto& reader = *static_cast<BufferedReader*>(context);
  std::size_t done = 0;
  while (done < length) {
    if (reader.begin == reader.end) {
      const ssize_t got = httpRead2(reader.http, reader.buffer.data(), reader.buffer.size());
      if (got <= 0) return -1;
      reader.begin = 0;
      reader.end = static_cast<std::size_t>(got);
    }
    const std::size_t part = std::min(length - done, reader.end - reader.begin);
    std::memcpy(out + done, reader.buffer.data() + reader.begin, part);
    reader.begin += part;
    done += part;
  }
  return static_cast<ssize_t>(done);
}

http_status_t send_and_read_status(http_t* http, ipp_t* request) {
  http_status_t status = cupsSendRequest(http, request, "/", ippLength(request));
  if (status != HTTP_STATUS_CONTINUE && status != HTTP_STATUS_OK) return status;
  // "100 Continue" may come before the real status.
  do {
    status = httpUpdate(http);
  } while (status == HTTP_STATUS_CONTINUE);
  return status;
}

ServiceError failure(Connection& connection, ipp_op_t operation, std::string what) {
  if (connection.timed_out()) return timed_out_error(ippOpString(operation), connection.limit());
  return ServiceError{std::string(ippOpString(operation)) + ": " + what};
}

}  // namespace

Result<IppPtr> perform_list(Connection& connection, IppPtr request) {
  const ipp_op_t operation = ippGetOperation(request.get());
  connection.restart_limit();
  http_t* http = connection.get();
  const http_status_t status = send_and_read_status(http, request.get());
  if (status != HTTP_STATUS_OK) {
    httpFlush(http);
    return std::unexpected(failure(connection, operation, httpStatus(status)));
  }
  IppPtr response(ippNew());
  BufferedReader reader{.http = http};
  ipp_state_t state;
  while ((state = ippReadIO(&reader, read_exactly, 1, nullptr, response.get())) != IPP_STATE_DATA) {
    if (state == IPP_STATE_ERROR) {
      httpFlush(http);
      return std::unexpected(failure(connection, operation, "the answer could not be read"));
    }
  }
  httpFlush(http);
  const ipp_status_t answer = ippGetStatusCode(response.get());
  if (answer == IPP_STATUS_ERROR_NOT_FOUND) return IppPtr(ippNew());
  if (answer > IPP_STATUS_OK_CONFLICTING) {
    return std::unexpected(failure(connection, operation, ippErrorString(answer)));
  }
  return response;
}

}  // namespace printing::ipp
