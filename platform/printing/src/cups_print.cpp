// One document as one job: Create-Job, then Send-Document with the file.
// The job id and the status are read from the scheduler's answer itself,
// and an answer that comes late or not at all is never taken as the
// truth: the job is looked up by the uuid we gave it, then finished or
// withdrawn (cups_print_recovery.cpp).
#include <array>
#include <fstream>

#include "cups_print_steps.h"
#include "printing/document_format.h"
#include "printing/page_ranges.h"
#include "printing/queue_name.h"
#include "text/utf8.h"

namespace printing::cups {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kSniffBytes = 4096;

ServiceError unreadable(std::string text) {
  return ServiceError{std::move(text), false, PrintFailure::unreadable_document};
}

std::string sniff_format(std::ifstream& file) {
  std::array<std::uint8_t, kSniffBytes> head{};
  file.read(reinterpret_cast<char*>(head.data()), head.size());
  auto length = static_cast<std::size_t>(file.gcount());
  file.clear();
  file.seekg(0);
  return detect_document_format(std::span(head.data(), length));
}

std::string resource_of(const std::string& queue) { return "/printers/" + queue; }

// Every choice goes with the job itself, so the scheduler's filters (page
// ranges, pages per sheet) and the printer (paper, colour, quality) both
// see it; a choice left open is not sent.
void add_job_options(ipp_t* request, const JobOptions& options) {
  ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", options.copies);
  ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "sides", nullptr,
               sides_keyword(options).c_str());
  if (options.collate) {
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "multiple-document-handling", nullptr,
                 *options.collate ? "separate-documents-collated-copies"
                                  : "separate-documents-uncollated-copies");
  }
  if (options.media) {
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, options.media->c_str());
  }
  if (options.orientation) {
    ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_ENUM, "orientation-requested",
                  static_cast<int>(*options.orientation));
  }
  if (options.colour_mode) {
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "print-color-mode", nullptr,
                 options.colour_mode->c_str());
  }
  if (options.quality) {
    ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_ENUM, "print-quality",
                  static_cast<int>(*options.quality));
  }
  if (options.pages_per_sheet) {
    ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "number-up", *options.pages_per_sheet);
  }
  if (!options.pages.empty()) {
    std::vector<int> lower;
    std::vector<int> upper;
    for (const auto& range : options.pages) {
      lower.push_back(static_cast<int>(range.first));
      upper.push_back(static_cast<int>(range.last));
    }
    ippAddRanges(request, IPP_TAG_JOB, "page-ranges", static_cast<int>(lower.size()), lower.data(),
                 upper.data());
  }
}

ipp::IppPtr create_request(const ipp::Endpoint& endpoint, const Submission& job) {
  auto request =
      ipp::new_request(IPP_OP_CREATE_JOB, "printer-uri", ipp::printer_uri(endpoint, job.queue));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
               job.title.c_str());
  ippAddString(request.get(), IPP_TAG_JOB, IPP_TAG_URI, "job-uuid", nullptr, job.uuid.c_str());
  add_job_options(request.get(), job.options);
  return request;
}

std::optional<int> job_id_in(ipp_t* response) {
  ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
  if (!id || ippGetInteger(id, 0) <= 0) return std::nullopt;
  return ippGetInteger(id, 0);
}

// Writes the file in pieces, each with the upload limit of its own, so
// that only a scheduler that stops taking data ends the upload.
std::expected<void, SendFailure> write_document(ipp::Connection& http, std::ifstream& file) {
  std::vector<char> buffer(kChunk);
  while (file) {
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    auto length = static_cast<std::size_t>(file.gcount());
    http.restart_limit();
    if (length > 0 &&
        cupsWriteRequestData(http.get(), buffer.data(), length) != HTTP_STATUS_CONTINUE) {
      if (http.timed_out()) {
        return std::unexpected(
            SendFailure{ipp::timed_out_error("Send-Document", http.limit()), false});
      }
      return std::unexpected(
          SendFailure{ServiceError{"the scheduler stopped reading the document"}, false});
    }
  }
  // A file that could not be read to its end is never finished: the
  // scheduler must not print part of it.
  if (!file.eof()) return std::unexpected(SendFailure{unreadable("could not read the document")});
  return {};
}

// Choices no printer could follow are refused before anything is sent.
Status check_options(const JobOptions& options) {
  if (options.copies < 1 || options.copies > 99)
    return std::unexpected(ServiceError{"copies must be 1 to 99"});
  if (options.pages_per_sheet && (*options.pages_per_sheet < 1 || *options.pages_per_sheet > 64))
    return std::unexpected(ServiceError{"pages per sheet must be 1 to 64"});
  std::uint32_t after = 0;
  for (const auto& range : options.pages) {
    if (range.first <= after || range.last < range.first || range.last > kMaxPage)
      return std::unexpected(ServiceError{"page ranges must be ascending and apart"});
    after = range.last;
  }
  return {};
}

}  // namespace

Result<ipp::IppPtr> request_job(ipp::Connection& http, const ipp::Endpoint& endpoint,
                                const Submission& job) {
  auto request = create_request(endpoint, job);
  return ipp::exchange(http, request.get(), resource_of(job.queue).c_str());
}

std::expected<void, SendFailure> send_document(ipp::Connection& http, const ipp::Endpoint& endpoint,
                                               const Submission& job, int number,
                                               std::ifstream& file) {
  http.set_limit(ipp::kUploadLimit);
  auto request =
      ipp::new_request(IPP_OP_SEND_DOCUMENT, "printer-uri", ipp::printer_uri(endpoint, job.queue));
  ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", number);
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr,
               job.title.c_str());
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
               job.format.c_str());
  ippAddBoolean(request.get(), IPP_TAG_OPERATION, "last-document", 1);
  const auto resource = resource_of(job.queue);
  if (ipp::start_upload(http, request.get(), resource.c_str()) != HTTP_STATUS_CONTINUE) {
    ServiceError error = http.timed_out() ? ipp::timed_out_error("Send-Document", http.limit())
                                          : ServiceError{"Send-Document was refused"};
    return std::unexpected(SendFailure{std::move(error), false});
  }
  if (auto written = write_document(http, file); !written) return written;
  auto answer = ipp::finish_upload(http, IPP_OP_SEND_DOCUMENT);
  if (!answer) return std::unexpected(SendFailure{answer.error(), true});
  const ipp_status_t status = ippGetStatusCode(answer->get());
  if (status > IPP_STATUS_OK_CONFLICTING) {
    return std::unexpected(SendFailure{
        ServiceError{"Send-Document: " + ipp::status_message(answer->get(), status)}, false});
  }
  return {};
}

Status print_document(const ipp::Endpoint& endpoint, const std::string& queue,
                      const std::filesystem::path& document, const JobOptions& options) {
  if (!is_addressable_queue_name(queue)) return std::unexpected(ServiceError{"not a queue name"});
  if (auto refused = check_options(options); !refused) return refused;
  std::error_code error;
  // Only regular files: a pipe or device could block the thread forever.
  if (!std::filesystem::is_regular_file(document, error)) {
    return std::unexpected(unreadable("not a readable file: " + document.string()));
  }
  std::ifstream file(document, std::ios::binary);
  if (!file) return std::unexpected(unreadable("cannot open " + document.string()));
  // The job's title is a name the scheduler and every client show, and IPP
  // names are UTF-8; the file itself is read by its own bytes above.
  const Submission job{queue, text::utf8::replace_invalid(document.filename().native()),
                       sniff_format(file), new_job_uuid(), options};

  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  auto answer = request_job(*http, endpoint, job);
  std::optional<int> number;
  if (answer) {
    number = job_id_in(answer->get());
    const ipp_status_t status = ippGetStatusCode(answer->get());
    if (status > IPP_STATUS_OK_CONFLICTING) {
      ServiceError refused{"Create-Job: " + ipp::status_message(answer->get(), status)};
      // A refusal that still names a job is not taken at its word.
      return number ? withdraw_after(endpoint, *number, std::move(refused))
                    : Status(std::unexpected(std::move(refused)));
    }
  }
  if (!number) {
    // The answer was lost, late or without an id: the scheduler may have
    // made the job all the same.
    auto found = adopt_job(endpoint, job,
                           answer ? ServiceError{"Create-Job gave no job id"} : answer.error());
    if (!found) return std::unexpected(found.error());
    number = found->number;
    http = std::move(found->http);
  }
  auto sent = send_document(*http, endpoint, job, *number, file);
  if (sent) return {};
  return settle(endpoint, *number, std::move(sent.error()));
}

}  // namespace printing::cups
