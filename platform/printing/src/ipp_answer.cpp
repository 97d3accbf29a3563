// Every answer of the scheduler is read here, through a buffer of our own.
//
// libcups' own reader (cupsDoRequest, cupsGetResponse, cupsFinishDocument)
// waits for each piece of an IPP answer only as long as the connection's
// wake interval (40 ms) and then gives the whole answer up, without asking
// the time limit. A loaded scheduler often sends the HTTP status first and
// the IPP answer a moment later, so a job it had created, or a document it
// had taken, read as a failure (and the job was withdrawn or left behind).
// httpRead2 asks the time limit at every wake, so reading through it waits
// exactly as long as the request may take.
//
// It is also faster: libcups reads an answer a few bytes at a time, each
// read waiting on the socket first; a list of 2,000 jobs took 915 ms that
// way instead of 104 ms on a loaded two-core machine.
#include <algorithm>
#include <array>
#include <cstring>

#include "ipp_client.h"

namespace printing::ipp {
namespace {

// A refused login is retried once with what cupsDoAuthentication found:
// the local peer credentials, or the login given to this thread.
constexpr int kAttempts = 2;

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

ServiceError failure(const Connection& connection, ipp_op_t operation, const std::string& what) {
  if (connection.timed_out()) return timed_out_error(ippOpString(operation), connection.limit());
  return ServiceError{std::string(ippOpString(operation)) + ": " + what};
}

// "100 Continue" may come before the real status.
http_status_t final_status(http_t* http) {
  http_status_t status;
  do {
    status = httpUpdate(http);
  } while (status == HTTP_STATUS_CONTINUE);
  return status;
}

Result<IppPtr> read_body(Connection& connection, ipp_op_t operation) {
  http_t* http = connection.get();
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
  return response;
}

ServiceError status_failure(const Connection& connection, ipp_op_t operation,
                            http_status_t status) {
  ServiceError error = failure(connection, operation,
                               status == HTTP_STATUS_ERROR ? "no answer" : httpStatus(status));
  error.not_authorized = status == HTTP_STATUS_UNAUTHORIZED || status == HTTP_STATUS_FORBIDDEN;
  return error;
}

bool asks_for_account(ipp_status_t status) {
  return status == IPP_STATUS_ERROR_NOT_AUTHENTICATED ||
         status == IPP_STATUS_ERROR_NOT_AUTHORIZED || status == IPP_STATUS_ERROR_FORBIDDEN;
}

}  // namespace

Result<IppPtr> exchange(Connection& connection, ipp_t* request, const char* resource) {
  const ipp_op_t operation = ippGetOperation(request);
  http_t* http = connection.get();
  http_status_t status = HTTP_STATUS_ERROR;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    connection.restart_limit();
    status = cupsSendRequest(http, request, resource, ippLength(request));
    if (status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK) status = final_status(http);
    if (status == HTTP_STATUS_OK) return read_body(connection, operation);
    httpFlush(http);
    if (status != HTTP_STATUS_UNAUTHORIZED || cupsDoAuthentication(http, "POST", resource) != 0 ||
        httpReconnect2(http, static_cast<int>(connection.limit().count()), nullptr) != 0) {
      break;
    }
  }
  return std::unexpected(status_failure(connection, operation, status));
}

Result<IppPtr> perform(Connection& connection, IppPtr request, const char* resource) {
  const ipp_op_t operation = ippGetOperation(request.get());
  auto response = exchange(connection, request.get(), resource);
  if (!response) return response;
  const ipp_status_t answer = ippGetStatusCode(response->get());
  if (answer > IPP_STATUS_OK_CONFLICTING) {
    ServiceError error{std::string(ippOpString(operation)) + ": " +
                       status_message(response->get(), answer)};
    error.not_authorized = asks_for_account(answer);
    return std::unexpected(std::move(error));
  }
  return response;
}

Result<IppPtr> perform_list(Connection& connection, IppPtr request) {
  const ipp_op_t operation = ippGetOperation(request.get());
  auto response = exchange(connection, request.get(), "/");
  if (!response) return response;
  const ipp_status_t answer = ippGetStatusCode(response->get());
  if (answer == IPP_STATUS_ERROR_NOT_FOUND) return IppPtr(ippNew());
  if (answer > IPP_STATUS_OK_CONFLICTING) {
    return std::unexpected(failure(connection, operation, ippErrorString(answer)));
  }
  return response;
}

http_status_t start_upload(Connection& connection, ipp_t* request, const char* resource) {
  connection.restart_limit();
  return cupsSendRequest(connection.get(), request, resource, CUPS_LENGTH_VARIABLE);
}

Result<IppPtr> finish_upload(Connection& connection, ipp_op_t operation) {
  http_t* http = connection.get();
  connection.restart_limit();
  // The empty piece ends the document (it is sent in pieces of unknown
  // total length).
  if (httpWrite2(http, "", 0) < 0) {
    return std::unexpected(failure(connection, operation, "the document could not be finished"));
  }
  const http_status_t status = final_status(http);
  if (status != HTTP_STATUS_OK) {
    httpFlush(http);
    return std::unexpected(status_failure(connection, operation, status));
  }
  return read_body(connection, operation);
}

std::string status_message(ipp_t* response, ipp_status_t status) {
  ipp_attribute_t* message = ippFindAttribute(response, "status-message", IPP_TAG_TEXT);
  const char* text = message ? ippGetString(message, 0, nullptr) : nullptr;
  return text ? text : ippErrorString(status);
}

}  // namespace printing::ipp
