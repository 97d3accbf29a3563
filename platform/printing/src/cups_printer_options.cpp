// What a queue offers for a job, read from the scheduler's description of
// it (built from the printer's own answer for driverless printers).
#include <algorithm>

#include "cups_calls.h"
#include "printing/media_names.h"

namespace printing::cups {
namespace {

// options_from reads each of these attributes and no others. It also adds no entry of its own, so
// an option whose attribute is missing here stays empty.
const std::vector<const char*> kOptionAttributes = {
    "media-supported",
    "media-default",
    "sides-supported",
    "sides-default",
    "print-color-mode-supported",
    "print-color-mode-default",
    "print-quality-supported",
    "print-quality-default",
    "orientation-requested-supported",
    "orientation-requested-default",
    "number-up-supported",
    "number-up-default",
    "page-ranges-supported",
    "multiple-document-handling-supported",
};

// This is a linear search over a few keywords. It also serves as the duplicate check while the
// option lists are built.
bool has(const std::vector<std::string>& values, std::string_view value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Enums and integers of a list, also when the list is a range ("1-16"
// for number-up is allowed; only its ends are then known).
std::vector<int> enum_values(const ipp::AttributeGroup& group, std::string_view name) {
  std::vector<int> values;
  ipp_attribute_t* attribute = group.find(name);
  if (!attribute) return values;
  const ipp_tag_t tag = ippGetValueTag(attribute);
  for (int i = 0; i < ippGetCount(attribute); ++i) {
    // Values with any other tag, such as keywords, add nothing. An absent attribute gives an empty
    // list.
    if (tag == IPP_TAG_ENUM || tag == IPP_TAG_INTEGER) {
      values.push_back(ippGetInteger(attribute, i));
    } else if (tag == IPP_TAG_RANGE) {
      int upper = 0;
      const int lower = ippGetRange(attribute, i, &upper);
      // A range is not expanded in full; only the usual pages-per-sheet counts inside it are kept.
      // So 1-16 gives 1, 2, 4, 6, 9, 16 and 2-8 gives 2, 4, 6.
      for (int n : {1, 2, 4, 6, 9, 16}) {
        if (n >= lower && n <= upper) values.push_back(n);
      }
    }
  }
  return values;
}

template <typename Enum>
std::vector<Enum> known(const std::vector<int>& values, std::initializer_list<Enum> wanted) {
  // The result keeps the order of `wanted`, not the printer's order. Printer values that are not
  // among `wanted` are dropped.
  std::vector<Enum> found;
  for (Enum value : wanted) {
    if (std::find(values.begin(), values.end(), static_cast<int>(value)) != values.end())
      found.push_back(value);
  }
  return found;
}

template <typename Enum>
std::optional<Enum> default_of(const ipp::AttributeGroup& group, std::string_view name,
                               const std::vector<Enum>& offered) {
  // When the default is missing, or names a value that was filtered out of `offered`, there is no
  // default. A chosen default is therefore always one of the options shown.
  const auto value = group.integer(name);
  if (!value) return std::nullopt;
  for (Enum each : offered) {
    if (static_cast<int>(each) == *value) return each;
  }
  return std::nullopt;
}

std::optional<std::string> default_text(const ipp::AttributeGroup& group, std::string_view name,
                                        const std::vector<std::string>& offered) {
  auto value = group.text(name);
  // This works like default_of, but for keywords.
  if (!value || !has(offered, *value)) return std::nullopt;
  return value;
}

PrinterOptions options_from(const ipp::AttributeGroup& group) {
  PrinterOptions options;
  // Custom-size ranges are dropped. Repeated names are kept once, in the order first seen.
  for (auto& media : group.texts("media-supported")) {
    if (!is_custom_size_range(media) && !has(options.media, media))
      options.media.push_back(std::move(media));
  }
  // This runs after the media list is filtered, so a default that was removed as a custom range
  // gives no default.
  options.media_default = default_text(group, "media-default", options.media);
  const auto sides = group.texts("sides-supported");
  options.two_sided = has(sides, "two-sided-long-edge") || has(sides, "two-sided-short-edge");
  // short_edge can be true only when two_sided is true, because either edge counts for two_sided.
  options.short_edge = has(sides, "two-sided-short-edge");
  // A missing sides-default reads as "" and so means one-sided. Either two-sided keyword counts as
  // a two-sided default.
  options.two_sided_default = group.text("sides-default").value_or("").starts_with("two-sided");
  for (auto& mode : group.texts("print-color-mode-supported")) {
    // Only the two modes people choose between; "auto" and the printer's
    // special modes are left to the printer.
    if ((mode == "color" || mode == "monochrome") && !has(options.colour_modes, mode))
      options.colour_modes.push_back(std::move(mode));
  }
  options.colour_mode_default =
      default_text(group, "print-color-mode-default", options.colour_modes);
  options.qualities = known(enum_values(group, "print-quality-supported"),
                            {Quality::draft, Quality::normal, Quality::high});
  options.quality_default = default_of(group, "print-quality-default", options.qualities);
  options.orientations = known(enum_values(group, "orientation-requested-supported"),
                               {Orientation::portrait, Orientation::landscape});
  options.orientation_default =
      default_of(group, "orientation-requested-default", options.orientations);
  // Counts outside 1 to 64 are dropped, and so are repeats, which a list and a range may both
  // produce.
  for (int up : enum_values(group, "number-up-supported")) {
    if (up >= 1 && up <= 64 &&
        std::find(options.pages_per_sheet.begin(), options.pages_per_sheet.end(), up) ==
            options.pages_per_sheet.end())
      options.pages_per_sheet.push_back(up);
  }
  // The default is kept only when it is one of the accepted counts; otherwise it stays unset.
  const auto up_default = group.integer("number-up-default");
  if (up_default && std::find(options.pages_per_sheet.begin(), options.pages_per_sheet.end(),
                              *up_default) != options.pages_per_sheet.end())
    options.pages_per_sheet_default = *up_default;
  // A missing attribute means page ranges are not offered.
  options.page_ranges = group.boolean("page-ranges-supported").value_or(false);
  const auto handling = group.texts("multiple-document-handling-supported");
  // Collation is offered only when both the collated and the uncollated choices are supported, so
  // either setting can be honoured.
  options.collate = has(handling, "separate-documents-collated-copies") &&
                    has(handling, "separate-documents-uncollated-copies");
  return options;
}

}  // namespace

Result<PrinterOptions> printer_options(const ipp::Endpoint& endpoint, const std::string& queue) {
  // The name is checked before any connection is made.
  if (!is_addressable_queue_name(queue)) return std::unexpected(ServiceError{"not a queue name"});
  auto http = ipp::connect(endpoint, ipp::kListLimit);
  if (!http) return std::unexpected(http.error());
  auto request = ipp::new_request(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
                                  ipp::printer_uri(endpoint, queue));
  ipp::request_attributes(request.get(), kOptionAttributes);
  // Only the first printer group of the answer is read.
  auto response = ipp::perform(*http, std::move(request), ("/printers/" + queue).c_str());
  if (!response) return std::unexpected(response.error());
  auto groups = ipp::groups_of(response->get(), IPP_TAG_PRINTER);
  if (groups.empty()) return std::unexpected(ServiceError{"the scheduler described no printer"});
  return options_from(groups.front());
}

}  // namespace printing::cups
