#include "printing/scan_choices.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace printing {
namespace {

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
  return contains_any(name, {"adf", "feeder", "automatic document"}) &&
         !contains_any(name, {"duplex", "back", "rear"});
}

}  // namespace

std::optional<std::string> pick_mode(ColourMode wanted, const std::vector<std::string>& offered) {
  auto grey = [](const std::string& n) { return contains_any(n, {"gray", "grey"}); };
  switch (wanted) {
    case ColourMode::colour:
      return first_fitting(offered, [](const std::string& n) {
        return contains_any(n, {"color", "colour", "rgb"});
      });
    case ColourMode::greyscale:
      return first_fitting(offered, grey);
    case ColourMode::text:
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
    return *std::min_element(choices.list.begin(), choices.list.end(), [&](double a, double b) {
      return std::abs(a - wanted) < std::abs(b - wanted);
    });
  }
  double value = wanted;
  if (choices.min) value = std::max(value, *choices.min);
  if (choices.max) value = std::min(value, *choices.max);
  if (choices.step > 0) {
    double base = choices.min.value_or(0);
    value = base + std::round((value - base) / choices.step) * choices.step;
    if (choices.max && value > *choices.max) value -= choices.step;
  }
  return value;
}

}  // namespace printing
