/*
 * Maps a printer's options to dropdown lists, picks each one's starting value, and turns the final
 * choices into job options. initial_choices picks from these lists. job_options rebuilds them from
 * the printer and drops any choice not in them, so a remembered or automation value the printer no
 * longer offers never reaches the job. The *_value helpers convert print-system values to page
 * values, and job_options converts them back inline.
 */
#include "model/print_choices.h"

#include <algorithm>
#include <utility>

#include "printing/media_names.h"

namespace vantry::print_choices {

namespace {

using printing::Orientation;
using printing::Quality;

// Exact string match against option values.
bool offers(const std::vector<Option>& options, const std::string& value) {
  return std::any_of(options.begin(), options.end(),
                     [&](const Option& option) { return option.value == value; });
}

// The remembered value when still offered, else the default when offered,
// else the first option; empty when there are none.
std::string pick(const std::vector<Option>& options, const std::optional<std::string>& remembered,
                 const std::optional<std::string>& fallback) {
  // For example, a remembered "best" on a printer offering only draft and normal, with default
  // normal, gives "normal".
  if (remembered && offers(options, *remembered)) return *remembered;
  if (fallback && offers(options, *fallback)) return *fallback;
  // An empty list, such as a choice with fewer than two values, yields an empty string.
  // remembered_from then stores it as absent.
  return options.empty() ? std::string{} : options.front().value;
}

std::string orientation_value(Orientation orientation) {
  return orientation == Orientation::landscape ? "landscape" : "portrait";
}

// Any mode other than "monochrome" maps to "color".
std::string colour_value(const std::string& mode) {
  return mode == "monochrome" ? "grayscale" : "color";
}

std::string quality_value(Quality quality) {
  switch (quality) {
    case Quality::draft:
      return "draft";
    case Quality::high:
      return "best";
    case Quality::normal:
      break;
  }
  // Normal, and any value outside the listed cases, maps to "normal".
  return "normal";
}

template <typename T, typename F>
std::optional<std::string> value_of(const std::optional<T>& value, F convert) {
  if (!value) return std::nullopt;
  return convert(*value);
}

}  // namespace

// Paper lists every medium, even just one, while the other lists need at least two.
std::vector<Option> paper_options(const printing::PrinterOptions& offer) {
  std::vector<Option> options;
  for (const auto& media : offer.media) {
    options.push_back({media, printing::media_display_name(media)});
  }
  return options;
}

std::vector<Option> orientation_options(const printing::PrinterOptions& offer) {
  // One orientation is no choice.
  if (offer.orientations.size() < 2) return {};
  std::vector<Option> options;
  for (Orientation orientation : offer.orientations) {
    options.push_back({orientation_value(orientation),
                       orientation == Orientation::landscape ? "Landscape" : "Portrait"});
  }
  return options;
}

std::vector<Option> colour_options(const printing::PrinterOptions& offer) {
  if (offer.colour_modes.size() < 2) return {};
  // The list is fixed whatever the modes are, once the printer reports two or more.
  return {{"color", "Color"}, {"grayscale", "Grayscale"}};
}

std::vector<Option> quality_options(const printing::PrinterOptions& offer) {
  if (offer.qualities.size() < 2) return {};
  std::vector<Option> options;
  for (Quality quality : offer.qualities) {
    const char* label = quality == Quality::draft  ? "Draft"
                        : quality == Quality::high ? "Best"
                                                   : "Normal";
    options.push_back({quality_value(quality), label});
  }
  return options;
}

std::vector<Option> pages_per_sheet_options(const printing::PrinterOptions& offer) {
  if (offer.pages_per_sheet.size() < 2) return {};
  std::vector<Option> options;
  // Value and label are both the count in decimal.
  for (int up : offer.pages_per_sheet) options.push_back({std::to_string(up), std::to_string(up)});
  return options;
}

Choices initial_choices(const printing::PrinterOptions& offer,
                        const std::optional<RememberedPrint>& remembered) {
  // With nothing remembered, every field is empty, so each choice comes from the printer's default
  // or its first option.
  const RememberedPrint kept = remembered.value_or(RememberedPrint{});
  Choices choices;
  choices.paper = pick(paper_options(offer), kept.paper, offer.media_default);
  choices.orientation = pick(orientation_options(offer), kept.orientation,
                             value_of(offer.orientation_default, orientation_value));
  choices.colour =
      pick(colour_options(offer), kept.colour, value_of(offer.colour_mode_default, colour_value));
  choices.quality =
      pick(quality_options(offer), kept.quality, value_of(offer.quality_default, quality_value));
  choices.pages_per_sheet =
      pick(pages_per_sheet_options(offer), kept.pages_per_sheet,
           value_of(offer.pages_per_sheet_default, [](int up) { return std::to_string(up); }));
  // Two-sided is on only when the printer offers it; the remembered choice overrides the printer's
  // default.
  choices.two_sided = offer.two_sided && kept.two_sided.value_or(offer.two_sided_default);
  // Collate starts on when it was never remembered, whatever the printer says.
  choices.collate = kept.collate.value_or(true);
  return choices;
}

RememberedPrint remembered_from(const Choices& choices) {
  // Empty strings mean no option was available. They are stored as absent, so pick treats them as
  // not remembered.
  const auto kept = [](const std::string& value) -> std::optional<std::string> {
    if (value.empty()) return std::nullopt;
    return value;
  };
  return RememberedPrint{kept(choices.paper),   kept(choices.orientation),     kept(choices.colour),
                         kept(choices.quality), kept(choices.pages_per_sheet), choices.two_sided,
                         choices.collate};
}

printing::JobOptions job_options(const PrinterOffer& offer, const Choices& choices,
                                 std::uint16_t copies, std::vector<printing::PageRange> pages) {
  printing::JobOptions job;
  // Copies and two-sided are set before the offer is checked, so they go out even while options
  // are loading or unknown.
  job.copies = copies;
  job.two_sided = choices.two_sided;
  const auto* printer = std::get_if<printing::PrinterOptions>(&offer);
  if (!printer) return job;
  // With known options, two-sided is cleared unless the printer supports it.
  job.two_sided = choices.two_sided && printer->two_sided;
  // job.collate is set only for more than one copy on a printer that collates.
  if (printer->collate && copies > 1) job.collate = choices.collate;
  if (offers(paper_options(*printer), choices.paper)) job.media = choices.paper;
  if (offers(orientation_options(*printer), choices.orientation)) {
    job.orientation =
        choices.orientation == "landscape" ? Orientation::landscape : Orientation::portrait;
  }
  if (offers(colour_options(*printer), choices.colour)) {
    job.colour_mode = choices.colour == "grayscale" ? "monochrome" : "color";
  }
  if (offers(quality_options(*printer), choices.quality)) {
    job.quality = choices.quality == "draft"  ? Quality::draft
                  : choices.quality == "best" ? Quality::high
                                              : Quality::normal;
  }
  if (offers(pages_per_sheet_options(*printer), choices.pages_per_sheet)) {
    // The value was checked against a list built with std::to_string of ints, so stoi reads it
    // back.
    job.pages_per_sheet = std::stoi(choices.pages_per_sheet);
  }
  // Page ranges are dropped when the printer does not take them.
  if (printer->page_ranges) job.pages = std::move(pages);
  return job;
}

printing::MediaSize sheet_shape(const std::string& paper, const std::string& orientation) {
  // An unknown paper name falls back to 21000×29700. Landscape swaps width and height, so that
  // becomes 29700×21000.
  auto size = printing::media_size(paper).value_or(printing::MediaSize{21000, 29700});
  if (orientation == "landscape") std::swap(size.width, size.height);
  return size;
}

}  // namespace vantry::print_choices
