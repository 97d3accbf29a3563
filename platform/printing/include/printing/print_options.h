#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a printer offers for a job, and what a job is sent with, in the
// print system's own terms (IPP keywords and enums). How these are named
// for people is in media_names.h and the application's wording.
namespace printing {

// IPP orientation-requested: 3 portrait, 4 landscape.
enum class Orientation { portrait = 3, landscape = 4 };
// IPP print-quality: 3 draft, 4 normal, 5 high.
enum class Quality { draft = 3, normal = 4, high = 5 };

// The choices a printer supports and its own defaults. An empty list
// means the printer does not offer that choice, and a job leaves it out.
struct PrinterOptions {
  std::vector<std::string> media;  // media-supported, in the printer's order
  std::optional<std::string> media_default;
  bool two_sided = false;   // sides-supported has a two-sided keyword
  bool short_edge = false;  // ... and two-sided-short-edge
  bool two_sided_default = false;
  std::vector<std::string> colour_modes;  // print-color-mode-supported
  std::optional<std::string> colour_mode_default;
  std::vector<Quality> qualities;
  std::optional<Quality> quality_default;
  std::vector<Orientation> orientations;
  std::optional<Orientation> orientation_default;
  std::vector<int> pages_per_sheet;  // number-up-supported
  std::optional<int> pages_per_sheet_default;
  bool page_ranges = false;  // page-ranges-supported
  bool collate = false;      // multiple-document-handling offers both kinds of copies
  friend bool operator==(const PrinterOptions&, const PrinterOptions&) = default;
};

// Pages `first` to `last` of a document, counted from 1.
struct PageRange {
  std::uint32_t first = 1;
  std::uint32_t last = 1;
  friend bool operator==(const PageRange&, const PageRange&) = default;
};

// What one job is sent with. An absent choice is not sent: the printer
// uses its own default.
struct JobOptions {
  std::uint16_t copies = 1;
  bool two_sided = false;
  // Copies come out as whole sets (1 2 3, 1 2 3) rather than page by page.
  std::optional<bool> collate;
  std::optional<std::string> media;
  std::optional<Orientation> orientation;
  std::optional<std::string> colour_mode;
  std::optional<Quality> quality;
  std::optional<int> pages_per_sheet;
  // Empty: every page.
  std::vector<PageRange> pages;
  friend bool operator==(const JobOptions&, const JobOptions&) = default;
};

// The IPP sides keyword for a job: one-sided, or two-sided bound on the
// long edge of a portrait page and on the short edge of a landscape one,
// so that the back of each page reads the same way up as its front.
std::string sides_keyword(const JobOptions& options, bool short_edge_supported = true);

}  // namespace printing
