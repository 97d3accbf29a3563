#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace printing {

enum class QueueState { idle, processing, stopped, unknown };

// One ink or toner.
struct MarkerSupply {
  std::string name;
  std::optional<std::string> colour;  // "#111111"; not displayed
  std::optional<std::uint8_t> level;  // percentage 0 to 100
  friend bool operator==(const MarkerSupply&, const MarkerSupply&) = default;
};

// One printer as the print system reports it.
struct PrinterQueue {
  std::string name;
  std::vector<std::string> state_reasons;
  std::optional<std::vector<MarkerSupply>> supplies;  // absent: no supply reports
  bool responded = false;
  bool is_default = false;
  bool accepting = false;
  QueueState state = QueueState::unknown;
  friend bool operator==(const PrinterQueue&, const PrinterQueue&) = default;
};

enum class JobState { other, pending, processing, stopped, canceled, aborted, completed, unknown };

// One document sent to a printer.
struct PrintJob {
  std::string id;  // "{queue}-{number}"
  std::string owner;
  std::string submitted;  // already worded: "today", "yesterday", "Mar 4"
  std::string printer;
  std::vector<std::string> state_reasons;
  std::optional<std::string> title;
  std::optional<std::uint32_t> pages_completed;
  std::optional<std::uint32_t> page_total;
  std::uint64_t size = 0;
  JobState state = JobState::unknown;
  // The print system's own progress figure, when it gives one (0 to 100).
  std::optional<std::uint8_t> reported_percent;
  // The local clock time it was sent ("14:05"), when known.
  std::string submitted_time;
  // Held back until someone releases it (or its hold time comes): the
  // print system's job-hold-until value ("indefinite", "night", "18:00:00"
  // in UTC...), empty when it gives none. Absent for a job not held.
  std::optional<std::string> held_until;

  friend bool operator==(const PrintJob&, const PrintJob&) = default;

  // Returns how far the job has printed, as a percentage, when known.
  std::optional<std::uint8_t> progress_percent() const;
};

struct ScannerDevice {
  std::string id;
  std::string name;
  friend bool operator==(const ScannerDevice&, const ScannerDevice&) = default;
};

struct DiscoveredPrinter {
  std::string uri;
  std::string name;
  std::optional<std::string> location;
  // The queue that already prints to this printer, when there is one.
  std::optional<std::string> queue;
  friend bool operator==(const DiscoveredPrinter&, const DiscoveredPrinter&) = default;
};

enum class ColourMode { colour, greyscale, text };
enum class ScanSource { flatbed, feeder, two_sided };

// What scan_page receives besides the scanner id.
struct ScanSettings {
  std::uint16_t resolution = 300;  // one the scanner offers; 150, 300 or 600 by default
  ColourMode colour = ColourMode::colour;
  ScanSource source = ScanSource::flatbed;
  // The scanner's own names for the mode and source, as it offered them;
  // empty, or one it no longer offers: the first offered one that fits
  // `colour` and `source`.
  std::string mode_name;
  std::string source_name;
};

// The values a resolution option accepts: a range (step 0 means any value
// inside it) or a list; neither means any value.
struct ResolutionChoices {
  std::optional<double> min;
  std::optional<double> max;
  double step = 0;
  std::vector<double> list;
  friend bool operator==(const ResolutionChoices&, const ResolutionChoices&) = default;
};

// What a scanner offers for a scan, as its driver describes it. An empty
// list means the scanner has no such choice.
struct ScannerOptions {
  std::optional<ResolutionChoices> resolution;
  std::vector<std::string> modes;
  std::vector<std::string> sources;
  friend bool operator==(const ScannerOptions&, const ScannerOptions&) = default;
};

// Why a scan run ended.
enum class ScanStop {
  done,          // every sheet was read (the feeder ran empty after the first)
  cancelled,     // the user cancelled; the sheets read before are kept
  feeder_empty,  // the feeder held no paper at the start
  jammed,        // the paper jammed while reading `sheet`
  no_two_sided,  // two-sided was asked of a scanner without a duplex unit
  failed,        // anything else: the scanner could not be reached or read
};

}  // namespace printing
