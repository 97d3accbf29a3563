/*
 * A file-picker request, built by chaining calls and handed to one process-wide PickerService kept
 * behind a mutex. send opens a one-result channel, gives the sender to the service and returns the
 * receiver. The service pointer is copied under the lock, so pick runs unlocked and a service
 * replaced meanwhile stays alive until it returns.
 */
#include "toolkit/portal.h"

#include <mutex>

namespace toolkit::portal {

namespace {

std::mutex& service_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<PickerService>& service_slot() {
  static std::shared_ptr<PickerService> slot;
  return slot;
}

}  // namespace

void set_picker_service(std::shared_ptr<PickerService> service) {
  std::lock_guard lock(service_mutex());
  service_slot() = std::move(service);
}

PickRequest PickRequest::open(std::string title, std::string accept_label) {
  PickRequest request;
  request.mode = Mode::Open;
  request.title = std::move(title);
  request.accept_label = std::move(accept_label);
  return request;
}

PickRequest PickRequest::save(std::string title, std::string accept_label,
                              std::string suggested_name) {
  PickRequest request;
  request.mode = Mode::Save;
  request.title = std::move(title);
  request.accept_label = std::move(accept_label);
  request.suggested_name = std::move(suggested_name);
  return request;
}

// Filters accumulate in call order; each builder returns the request so calls can be chained.
PickRequest& PickRequest::filter(FileFilter file_filter) {
  filters.push_back(std::move(file_filter));
  return *this;
}

PickRequest& PickRequest::all_files() {
  include_all_files = true;
  return *this;
}

PickRequest& PickRequest::thread_name(std::string name) {
  picker_thread_name = std::move(name);
  return *this;
}

PickRequest& PickRequest::added_extension(std::string extension) {
  extension_when_none = std::move(extension);
  return *this;
}

std::filesystem::path with_added_extension(std::filesystem::path path,
                                           const std::string& extension) {
  const std::string name = path.filename().string();
  // Keeps any name with a dot after its first character. "report" with "pdf" becomes "report.pdf"
  // and "report.txt" stays as is. A leading dot does not count, so ".bashrc" becomes
  // ".bashrc.pdf". An empty extension changes nothing.
  if (extension.empty() || (name.size() > 1 && name.find('.', 1) != std::string::npos)) return path;
  path += "." + extension;
  return path;
}

PickReceiver PickRequest::send() const {
  auto [sender, receiver] = one_result_channel<PickResult>();
  std::shared_ptr<PickerService> service;
  {
    std::lock_guard lock(service_mutex());
    service = service_slot();
  }
  // Without a picker service the sender is dropped here, which the receiver
  // reads as a failure.
  if (service) service->pick(*this, std::move(sender));
  return std::move(receiver);
}

}  // namespace toolkit::portal
