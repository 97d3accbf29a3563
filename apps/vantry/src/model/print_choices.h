#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "printing/media_names.h"
#include "printing/print_options.h"

// The print page's options: which a printer offers, named as people know
// them, which one the page starts with, and the job they make. Option
// values are what the page's dropdowns carry and what automation sets:
//   paper            the print system's media name ("iso_a4_210x297mm")
//   orientation      "portrait", "landscape"
//   colour           "color", "grayscale"
//   quality          "draft", "normal", "best"
//   pages per sheet  "1", "2", "4"...
namespace vantry {

// What the print page knows of the chosen printer's options.
struct OptionsLoading {};
// The printer did not say: copies and two-sided only, as any printer takes.
struct OptionsUnknown {};
using PrinterOffer = std::variant<OptionsUnknown, OptionsLoading, printing::PrinterOptions>;

// The choices last printed with on one printer. Values are the print
// page's own option values; one the printer no
// longer offers is passed over.
struct RememberedPrint {
  std::optional<std::string> paper;
  std::optional<std::string> orientation;
  std::optional<std::string> colour;
  std::optional<std::string> quality;
  std::optional<std::string> pages_per_sheet;
  std::optional<bool> two_sided;
  std::optional<bool> collate;
  friend bool operator==(const RememberedPrint&, const RememberedPrint&) = default;
};

}  // namespace vantry

namespace vantry::print_choices {

struct Option {
  std::string value;
  std::string label;
  friend bool operator==(const Option&, const Option&) = default;
};

// Each list is empty when the printer does not offer that choice.
std::vector<Option> paper_options(const printing::PrinterOptions& offer);
std::vector<Option> orientation_options(const printing::PrinterOptions& offer);
std::vector<Option> colour_options(const printing::PrinterOptions& offer);
std::vector<Option> quality_options(const printing::PrinterOptions& offer);
std::vector<Option> pages_per_sheet_options(const printing::PrinterOptions& offer);

// What is chosen on the page besides copies and pages.
struct Choices {
  std::string paper;
  std::string orientation;
  std::string colour;
  std::string quality;
  std::string pages_per_sheet;
  bool two_sided = false;
  bool collate = true;
  friend bool operator==(const Choices&, const Choices&) = default;
};

// The choices a printer's page starts with: each remembered one the
// printer still offers, else the printer's own default, else its first.
Choices initial_choices(const printing::PrinterOptions& offer,
                        const std::optional<RememberedPrint>& remembered);

// What is kept for the printer after a job.
RememberedPrint remembered_from(const Choices& choices);

// The job for the choices: copies and two-sided always, every other choice
// only when the printer offers it and the value is one of its options.
printing::JobOptions job_options(const PrinterOffer& offer, const Choices& choices,
                                 std::uint16_t copies, std::vector<printing::PageRange> pages);

// The paper's shape for the preview: width and height in hundredths of a
// millimetre, turned for landscape; A4 portrait when the name says no size.
printing::MediaSize sheet_shape(const std::string& paper, const std::string& orientation);

}  // namespace vantry::print_choices
