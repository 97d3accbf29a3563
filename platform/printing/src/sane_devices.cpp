/*
 * Opens libsane sessions under one process-wide mutex and lists the scanners found. A Session
 * takes the lock before sane_init and holds it until after sane_exit, which runs only when init
 * succeeded. list_scanners reads the device list inside one session and names each device by its
 * vendor and model.
 */
#include "sane_calls.h"

namespace printing::sane {
namespace {

std::mutex& sane_lock() {
  // A function-local static is built on first use, so no global's start-up order matters.
  static std::mutex lock;
  return lock;
}

// "Vendor Model", leaving out empty parts; the id when both are empty.
std::string display_name(const SANE_Device& device) {
  std::string vendor = device.vendor ? device.vendor : "";
  std::string model = device.model ? device.model : "";
  std::string name = vendor.empty() || model.empty() ? vendor + model : vendor + " " + model;
  return name.empty() ? std::string(device.name) : name;
}

}  // namespace

Session::Session() : lock_(sane_lock()) {
  SANE_Int version = 0;
  status_ = sane_init(&version, nullptr);
}

Session::~Session() {
  if (status_ == SANE_STATUS_GOOD) sane_exit();
}

std::string status_text(SANE_Status status) { return sane_strstatus(status); }

Result<std::vector<ScannerDevice>> list_scanners() {
  Session session;
  if (session.status() != SANE_STATUS_GOOD) {
    return std::unexpected(ServiceError{"sane_init: " + status_text(session.status())});
  }
  const SANE_Device** devices = nullptr;
  // SANE_FALSE asks for network scanners as well as local ones.
  SANE_Status status = sane_get_devices(&devices, SANE_FALSE);
  if (status != SANE_STATUS_GOOD) {
    return std::unexpected(ServiceError{"sane_get_devices: " + status_text(status)});
  }
  std::vector<ScannerDevice> scanners;
  for (const SANE_Device** device = devices; device && *device; ++device) {
    // A device without a name is skipped, since the name serves as its id.
    if (!(*device)->name) continue;
    scanners.push_back({(*device)->name, display_name(**device)});
  }
  return scanners;
}

}  // namespace printing::sane
