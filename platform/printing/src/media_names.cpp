/*
 * Turns IPP media keywords such as "iso_a4_210x297mm" into a size in hundredths of a millimetre
 * and into a name people can read. Both paths split the keyword at its last underscore. The
 * measurement half goes through measurements(), which needs an "mm" or "in" unit and two positive
 * numbers joined by "x". The display name tries the table of known prefixes first, then the
 * measurements, then the keyword as it stands.
 */
#include "printing/media_names.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace printing {
namespace {

// The sizes people call by name. The key is the part of the media name
// before its measurements ("iso_a4" of "iso_a4_210x297mm").
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kKnownNames{{
    {"iso_a3", "A3"},
    {"iso_a4", "A4"},
    {"iso_a5", "A5"},
    {"iso_a6", "A6"},
    {"iso_b4", "B4"},
    {"iso_b5", "B5"},
    {"jis_b4", "B4 (JIS)"},
    {"jis_b5", "B5 (JIS)"},
    {"na_letter", "Letter"},
    {"na_legal", "Legal"},
    {"na_executive", "Executive"},
    {"na_ledger", "Tabloid"},
    {"na_invoice", "Statement"},
    {"na_govt-letter", "Government letter"},
    {"na_foolscap", "Foolscap"},
    {"om_folio", "Folio"},
    {"iso_dl", "DL envelope"},
    {"iso_c4", "C4 envelope"},
    {"iso_c5", "C5 envelope"},
    {"iso_c6", "C6 envelope"},
    {"na_number-10", "#10 envelope"},
    {"na_monarch", "Monarch envelope"},
    {"jpn_hagaki", "Hagaki postcard"},
    {"oe_photo-l", "L photo (3.5 × 5 in)"},
}};

// Splits "class_name_WxHunit" into its prefix and its measurements.
std::pair<std::string_view, std::string_view> split_size(std::string_view keyword) {
  // The prefix holds an underscore of its own ("iso_a4"), so the split is at the last one; a
  // keyword with none gives an empty measurement part, which measurements() refuses.
  const auto last = keyword.rfind('_');
  if (last == std::string_view::npos) return {keyword, {}};
  return {keyword.substr(0, last), keyword.substr(last + 1)};
}

std::optional<double> number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number above 0 and at most 10000; writing the test as !(value > 0)
  // also refuses NaN.
  if (error != std::errc{} || end != text.data() + text.size() || !(value > 0) || value > 10000)
    return std::nullopt;
  return value;
}

struct Measured {
  double width = 0;
  double height = 0;
  bool inches = false;
};

std::optional<Measured> measurements(std::string_view part) {
  bool inches = false;
  if (part.ends_with("mm")) {
    part.remove_suffix(2);
  } else if (part.ends_with("in")) {
    part.remove_suffix(2);
    inches = true;
  } else {
    return std::nullopt;
  }
  // "8.5x11" splits at the first 'x': width "8.5", height "11".
  const auto cross = part.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = number(part.substr(0, cross));
  const auto height = number(part.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return Measured{*width, *height, inches};
}

std::string trimmed(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc{} ? std::string(text, end) : std::string{};
}

}  // namespace

std::optional<MediaSize> media_size(std::string_view keyword) {
  const auto measured = measurements(split_size(keyword).second);
  if (!measured) return std::nullopt;
  // One inch is 2540 hundredths of a millimetre, so "8.5x11in" gives 21590 by 27940 and
  // "210x297mm" gives 21000 by 29700.
  const double scale = measured->inches ? 2540.0 : 100.0;
  int width = static_cast<int>(std::lround(measured->width * scale));
  int height = static_cast<int>(std::lround(measured->height * scale));
  // The width is always the shorter side, so "297x210mm" gives the same size as "210x297mm".
  if (width > height) std::swap(width, height);
  return MediaSize{width, height};
}

std::string media_display_name(std::string_view keyword) {
  const auto [prefix, size] = split_size(keyword);
  // Only the prefix is compared, so "iso_a4_210x297mm" reads "A4" whatever its measurements say.
  for (const auto& [known, name] : kKnownNames) {
    if (prefix == known) return std::string(name);
  }
  const auto measured = measurements(size);
  // A keyword with no readable measurements is shown unchanged.
  if (!measured) return std::string(keyword);
  // to_chars writes the shortest form, so 210.0 prints as "210" and 8.5 as "8.5", giving "210 ×
  // 297 mm".
  return trimmed(measured->width) + " × " + trimmed(measured->height) +
         (measured->inches ? " in" : " mm");
}

bool is_custom_size_range(std::string_view keyword) {
  return keyword.starts_with("custom_min_") || keyword.starts_with("custom_max_");
}

}  // namespace printing
