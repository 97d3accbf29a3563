/*
 * Drives one SANE scanner through a scan. Each public call starts its own Session and opens the
 * device into an OpenDevice, whose destructor cancels and closes the handle. Because the device is
 * declared after the session, it is closed before the session ends. The source is set first, then
 * mode and resolution, and only then is any frame read. scan_page returns one PNM-encoded page or
 * an error; scan_pages hands each page to a ScanSink and sums up how the run ended in a
 * ScanRunEnd; scanner_options only reads what the device offers.
 */
#include <sane/saneopts.h>

#include <algorithm>

#include "printing/pnm.h"
#include "printing/scan_choices.h"
#include "sane_calls.h"
#include "sane_frames.h"
#include "sane_options.h"

namespace printing::sane {
namespace {

// The message is the step's name, a colon and libsane's text for the status.
ServiceError failed(const std::string& what, SANE_Status status) {
  return ServiceError{what + ": " + status_text(status)};
}

// Owns a handle from sane_open. A null handle, as left by a failed open, makes the destructor do
// nothing.
struct OpenDevice {
  SANE_Handle handle = nullptr;
  ~OpenDevice() {
    if (!handle) return;
    sane_cancel(handle);
    sane_close(handle);
  }
};

// The scanner's own name when it still offers it, else the first that fits.
std::optional<std::string> named_or(const std::string& name,
                                    const std::vector<std::string>& offered,
                                    std::optional<std::string> fitting) {
  // An empty saved name never matches, so the fitting guess is used; a match needs the exact
  // spelling the scanner offers.
  if (!name.empty() && std::find(offered.begin(), offered.end(), name) != offered.end())
    return name;
  return fitting;
}

Status apply_source(SANE_Handle handle, const ScanSettings& settings) {
  // Any source but the flatbed makes the choice required, so a feeder or two-sided request with no
  // fitting source fails instead of leaving the scanner's current source in place.
  const bool feeder = settings.source != ScanSource::flatbed;
  return set_choice(
      handle, SANE_NAME_SCAN_SOURCE,
      [&](const auto& offered) {
        return named_or(settings.source_name, offered, pick_source(settings.source, offered));
      },
      feeder);
}

Status apply_rest(SANE_Handle handle, const ScanSettings& settings) {
  // Mode is never required: with no fitting name the scanner keeps its current mode. A failed mode
  // returns before resolution is touched.
  auto mode = set_choice(
      handle, SANE_NAME_SCAN_MODE,
      [&](const auto& offered) {
        return named_or(settings.mode_name, offered, pick_mode(settings.colour, offered));
      },
      false);
  if (!mode) return mode;
  return set_resolution(handle, settings.resolution);
}

// Opens the scanner named by the user; libsane reads an empty name as "the
// first scanner", so an empty one is refused.
Status open_device(const std::string& scanner_id, OpenDevice& device) {
  if (scanner_id.empty()) return std::unexpected(ServiceError{"no scanner chosen"});
  SANE_Status status = sane_open(scanner_id.c_str(), &device.handle);
  if (status != SANE_STATUS_GOOD) {
    // Reset so the destructor neither cancels nor closes a handle that was never opened.
    device.handle = nullptr;
    return std::unexpected(failed("sane_open " + scanner_id, status));
  }
  return {};
}

// Turns the status that ended a sheet's read into the end of the run; `sheet` counts from 1 and is
// the sheet being read.
ScanRunEnd stop_for(SANE_Status status, std::size_t sheet, bool feeder, std::string detail) {
  switch (status) {
    // Worked: NO_DOCS on sheet 3 means sheets 1 and 2 were delivered, so the run is done with 2.
    // On sheet 1 nothing was scanned: feeder_empty for a feeder, failed for the flatbed.
    case SANE_STATUS_NO_DOCS:
      // An empty feeder after the first sheet is the end of the stack.
      if (sheet > 1) return ScanRunEnd{ScanStop::done, sheet - 1, {}};
      return ScanRunEnd{feeder ? ScanStop::feeder_empty : ScanStop::failed, sheet,
                        std::move(detail)};
    case SANE_STATUS_JAMMED:
      return ScanRunEnd{ScanStop::jammed, sheet, std::move(detail)};
    case SANE_STATUS_CANCELLED:
      return ScanRunEnd{ScanStop::cancelled, sheet, std::move(detail)};
    default:
      return ScanRunEnd{ScanStop::failed, sheet, std::move(detail)};
  }
}

}  // namespace

Result<std::vector<std::uint8_t>> scan_page(const std::string& scanner_id,
                                            const ScanSettings& settings) {
  // Refused before a session is started.
  if (scanner_id.empty()) return std::unexpected(ServiceError{"no scanner chosen"});
  Session session;
  if (session.status() != SANE_STATUS_GOOD) {
    return std::unexpected(failed("sane_init", session.status()));
  }
  OpenDevice device;
  if (auto opened = open_device(scanner_id, device); !opened)
    return std::unexpected(opened.error());
  if (auto applied = apply_source(device.handle, settings); !applied)
    return std::unexpected(applied.error());
  if (auto applied = apply_rest(device.handle, settings); !applied)
    return std::unexpected(applied.error());
  // The progress callback always answers true, so this read never stops early.
  auto frames = read_page_frames(device.handle, [](std::uint64_t, std::uint64_t) { return true; });
  // Only the ReadStop's error is passed on; its status is not looked at here.
  if (auto* stop = std::get_if<ReadStop>(&frames)) return std::unexpected(stop->error);
  auto encoded = encode_pnm(std::get<std::vector<ScanFrame>>(frames));
  if (!encoded) return std::unexpected(ServiceError{encoded.error()});
  return std::move(*encoded);
}

Result<ScannerOptions> scanner_options(const std::string& scanner_id) {
  Session session;
  if (session.status() != SANE_STATUS_GOOD) {
    return std::unexpected(failed("sane_init", session.status()));
  }
  OpenDevice device;
  if (auto opened = open_device(scanner_id, device); !opened)
    return std::unexpected(opened.error());
  return describe_options(device.handle);
}

// Setup failures report 0 sheets, as no sheet was started.
ScanRunEnd scan_pages(const std::string& scanner_id, const ScanSettings& settings, ScanSink& sink) {
  Session session;
  if (session.status() != SANE_STATUS_GOOD) {
    return ScanRunEnd{ScanStop::failed, 0, failed("sane_init", session.status()).text};
  }
  OpenDevice device;
  if (auto opened = open_device(scanner_id, device); !opened) {
    return ScanRunEnd{ScanStop::failed, 0, opened.error().text};
  }
  if (auto applied = apply_source(device.handle, settings); !applied) {
    // Only a scanner without a duplex unit lacks a two-sided source.
    const bool duplex = settings.source == ScanSource::two_sided;
    return ScanRunEnd{duplex ? ScanStop::no_two_sided : ScanStop::failed, 0, applied.error().text};
  }
  if (auto applied = apply_rest(device.handle, settings); !applied) {
    return ScanRunEnd{ScanStop::failed, 0, applied.error().text};
  }
  const bool feeder = settings.source != ScanSource::flatbed;
  // A flatbed run ends after its first page; a feeder run loops until a read stops, and stop_for
  // decides whether that stop means done.
  for (std::size_t sheet = 1;; ++sheet) {
    // Checked before each sheet, so a cancel between sheets reports the number of the sheet not
    // yet started.
    if (sink.cancelled()) return ScanRunEnd{ScanStop::cancelled, sheet, {}};
    auto frames = read_page_frames(device.handle, [&](std::uint64_t read, std::uint64_t expected) {
      sink.progress(sheet, read, expected);
      // Returning false asks read_page_frames to stop in the middle of the sheet.
      return !sink.cancelled();
    });
    if (auto* stop = std::get_if<ReadStop>(&frames)) {
      return stop_for(stop->status, sheet, feeder, stop->error.text);
    }
    auto encoded = encode_pnm(std::get<std::vector<ScanFrame>>(frames));
    if (!encoded) return ScanRunEnd{ScanStop::failed, sheet, encoded.error()};
    // The page is delivered before the flatbed check, so a flatbed run hands over its single page.
    sink.page(std::move(*encoded));
    if (!feeder) return ScanRunEnd{ScanStop::done, sheet, {}};
  }
}

}  // namespace printing::sane
