/*
 * Matches the free-form option names a scanner offers to the program's colour modes and sources,
 * and fits a wanted resolution to what the scanner accepts. Names are compared in ASCII lower case
 * by substring, and the first offered name that fits wins, so the scanner's order decides between
 * several candidates. Resolutions come as a list or as a range with an optional step.
 * pick_resolution snaps a wish onto either form, and offered_resolutions turns either into a short
 * sorted list of whole dpi values.
 */
#include "printing/scan_choices.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace printing {
namespace {

// Only ASCII capitals change; every other byte passes through.
std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool contains_any(const std::string& text, std::initializer_list<const char*> fragments) {
  return std::any_of(fragments.begin(), fragments.end(), [&](const char* fragment) {
    return text.find(fragment) != std::string::npos;
  });
}

template <typename Fits>
std::optional<std::string> first_fitting(const std::vector<std::string>& offered, Fits fits) {
  for (const auto& name : offered) {
    if (fits(lower(name))) return name;
  }
  return std::nullopt;
}

bool is_feeder(const std::string& name) {
  // A name that also mentions duplex, back or rear is left out, so "ADF Duplex" never counts as
  // the one-sided feeder.
  return contains_any(name, {"adf", "feeder", "automatic document"}) &&
         !contains_any(name, {"duplex", "back", "rear"});
}

bool is_line_art(const std::string& name) {
  return contains_any(name, {"lineart", "line art", "binary", "black & white"});
}

bool is_grey(const std::string& name) { return contains_any(name, {"gray", "grey"}); }

// Scanners of an office print 75 to 1200 dpi; beyond that the pages are
// too large to hold, below it too coarse to read.
constexpr double kUsualResolutions[] = {75, 100, 150, 200, 300, 400, 600, 1200};
constexpr double kHighestOffered = 1200;

bool accepts(const ResolutionChoices& choices, double value) {
  if (choices.min && value < *choices.min) return false;
  if (choices.max && value > *choices.max) return false;
  if (choices.step > 0) {
    // Steps are counted from min, or from 0 without one. With min 50 and step 25, 100 is 2 steps
    // and accepted, while 110 is 2.4 and refused.
    const double steps = (value - choices.min.value_or(0)) / choices.step;
    return std::abs(steps - std::round(steps)) < 1e-6;
  }
  return true;
}

}  // namespace

std::optional<std::string> pick_mode(ColourMode wanted, const std::vector<std::string>& offered) {
  auto grey = [](const std::string& n) { return is_grey(n); };
  switch (wanted) {
    case ColourMode::colour:
      return first_fitting(offered, [](const std::string& n) {
        return contains_any(n, {"color", "colour", "rgb"});
      });
    case ColourMode::greyscale:
      return first_fitting(offered, grey);
    case ColourMode::text:
      // Text prefers a line-art mode and falls back to grey when none is offered.
      if (auto line_art = first_fitting(offered, [](const std::string& n) {
            return contains_any(n, {"lineart", "line art", "binary", "black & white"});
          })) {
        return line_art;
      }
      return first_fitting(offered, grey);
  }
  return std::nullopt;
}

std::optional<std::string> pick_source(ScanSource wanted, const std::vector<std::string>& offered) {
  switch (wanted) {
    case ScanSource::flatbed:
      return first_fitting(offered, [](const std::string& n) {
        return contains_any(n, {"flatbed", "platen", "normal"});
      });
    case ScanSource::feeder:
      return first_fitting(offered, is_feeder);
    case ScanSource::two_sided:
      return first_fitting(offered,
                           [](const std::string& n) { return n.find("duplex") != n.npos; });
  }
  return std::nullopt;
}

double pick_resolution(double wanted, const ResolutionChoices& choices) {
  if (!choices.list.empty()) {
    // Nearest entry; on a tie min_element keeps the first. List {200, 400} with wanted 300 gives
    // 200.
    return *std::min_element(choices.list.begin(), choices.list.end(), [&](double a, double b) {
      return std::abs(a - wanted) < std::abs(b - wanted);
    });
  }
  double value = wanted;
  if (choices.min) value = std::max(value, *choices.min);
  if (choices.max) value = std::min(value, *choices.max);
  if (choices.step > 0) {
    double base = choices.min.value_or(0);
    // Snaps to the step grid from min. With min 50, step 25 and wanted 310: 50 + round(10.4) * 25
    // = 300.
    value = base + std::round((value - base) / choices.step) * choices.step;
    // Rounding can pass max. With min 0, max 1190, step 100 and wanted 1190, the value rounds to
    // 1200 and is lowered to 1100.
    if (choices.max && value > *choices.max) value -= choices.step;
  }
  return value;
}

ColourMode mode_kind(const std::string& name) {
  const std::string lowered = lower(name);
  // Line art is tested before grey, so a name matching both counts as text; any other name counts
  // as colour.
  if (is_line_art(lowered)) return ColourMode::text;
  if (is_grey(lowered)) return ColourMode::greyscale;
  return ColourMode::colour;
}

ScanSource source_kind(const std::string& name) {
  const std::string lowered = lower(name);
  // Duplex is tested first, so "ADF Duplex" is two_sided, not feeder.
  if (lowered.find("duplex") != std::string::npos) return ScanSource::two_sided;
  if (contains_any(lowered, {"adf", "feeder", "automatic document"})) return ScanSource::feeder;
  return ScanSource::flatbed;
}

std::vector<std::uint16_t> offered_resolutions(const ResolutionChoices& choices) {
  std::vector<double> values;
  if (!choices.list.empty()) {
    values = choices.list;
  } else if (choices.min || choices.max) {
    for (double usual : kUsualResolutions) {
      if (accepts(choices, usual)) values.push_back(usual);
    }
    // When no usual value fits the range, its minimum alone is offered.
    if (values.empty() && choices.min) values.push_back(*choices.min);
  }
  std::vector<std::uint16_t> offered;
  for (double value : values) {
    // Values that are not finite, below 1 or above 1200 are dropped; the rest are rounded to whole
    // dpi.
    if (!std::isfinite(value) || value < 1 || value > kHighestOffered) continue;
    offered.push_back(static_cast<std::uint16_t>(std::lround(value)));
  }
  if (offered.empty() && !values.empty()) {
    // A scanner that reads only above the usual steps still gets its lowest.
    const double lowest = *std::min_element(values.begin(), values.end());
    // For example, a list {2400, 4800} leaves nothing in range and offers {2400}.
    if (std::isfinite(lowest) && lowest >= 1 && lowest <= 65535)
      offered.push_back(static_cast<std::uint16_t>(std::lround(lowest)));
  }
  std::sort(offered.begin(), offered.end());
  // Rounding can make duplicates, such as 299.6 and 300 both becoming 300.
  offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
  return offered;
}

}  // namespace printing
