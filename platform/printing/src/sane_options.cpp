/*
 * Reads and sets a scanner's mode, source and resolution through sane_control_option. find_option
 * walks the option descriptors for an active, settable option of the given name. describe_options
 * reports the string choices and the resolution range or list. set_choice and set_resolution pick
 * a value from those same choices and write it back. An option that is missing or of an unexpected
 * type is left alone, unless set_choice is told it is required.
 */
#include "sane_options.h"

#include <sane/saneopts.h>

#include <string_view>

#include "printing/scan_choices.h"
#include "sane_calls.h"

namespace printing::sane {
namespace {

struct Option {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* descriptor = nullptr;
};

// Option 0 holds the number of options; the others are found by name.
std::optional<Option> find_option(SANE_Handle handle, std::string_view name) {
  SANE_Int count = 0;
  // Option 0's value counts all options, itself included, so the search runs from 1 to count - 1.
  if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) {
    return std::nullopt;
  }
  for (SANE_Int i = 1; i < count; ++i) {
    const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handle, i);
    // Options that are inactive or cannot be set are skipped, so they read as absent.
    if (descriptor && descriptor->name && name == descriptor->name &&
        SANE_OPTION_IS_ACTIVE(descriptor->cap) && SANE_OPTION_IS_SETTABLE(descriptor->cap)) {
      return Option{i, descriptor};
    }
  }
  return std::nullopt;
}

Status set_value(SANE_Handle handle, const Option& option, void* value, const char* name) {
  SANE_Int info = 0;
  SANE_Status status =
      sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, value, &info);
  if (status != SANE_STATUS_GOOD) {
    return std::unexpected(
        ServiceError{std::string("setting ") + name + ": " + status_text(status)});
  }
  return {};
}

double as_number(SANE_Word word, SANE_Value_Type type) {
  // SANE_TYPE_FIXED words are 16.16 fixed-point values; SANE_UNFIX turns a fixed 150 into 150.0.
  return type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

ResolutionChoices choices_of(const SANE_Option_Descriptor& descriptor) {
  ResolutionChoices choices;
  if (descriptor.constraint_type == SANE_CONSTRAINT_RANGE && descriptor.constraint.range) {
    const SANE_Range& range = *descriptor.constraint.range;
    choices.min = as_number(range.min, descriptor.type);
    choices.max = as_number(range.max, descriptor.type);
    // A quant of 0 means any value in the range, and step is then 0.
    choices.step = as_number(range.quant, descriptor.type);
  } else if (descriptor.constraint_type == SANE_CONSTRAINT_WORD_LIST &&
             descriptor.constraint.word_list) {
    const SANE_Word* words = descriptor.constraint.word_list;
    // Element 0 of a SANE word list holds its length, so {3, 150, 300, 600} gives three choices.
    for (SANE_Word i = 1; i <= words[0]; ++i)
      choices.list.push_back(as_number(words[i], descriptor.type));
  }
  return choices;
}

std::vector<std::string> string_list(const SANE_Option_Descriptor* d) {
  std::vector<std::string> offered;
  if (!d || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST)
    return offered;
  // The string list ends with a null pointer.
  for (const SANE_String_Const* entry = d->constraint.string_list; entry && *entry; ++entry) {
    offered.emplace_back(*entry);
  }
  return offered;
}

}  // namespace

ScannerOptions describe_options(SANE_Handle handle) {
  ScannerOptions options;
  if (auto mode = find_option(handle, SANE_NAME_SCAN_MODE)) {
    options.modes = string_list(mode->descriptor);
  }
  if (auto source = find_option(handle, SANE_NAME_SCAN_SOURCE)) {
    options.sources = string_list(source->descriptor);
  }
  if (auto resolution = find_option(handle, SANE_NAME_SCAN_RESOLUTION)) {
    const SANE_Option_Descriptor& d = *resolution->descriptor;
    if (d.type == SANE_TYPE_INT || d.type == SANE_TYPE_FIXED) options.resolution = choices_of(d);
  }
  return options;
}

Status set_choice(
    SANE_Handle handle, const char* name,
    const std::function<std::optional<std::string>(const std::vector<std::string>&)>& pick,
    bool required) {
  auto option = find_option(handle, name);
  const SANE_Option_Descriptor* d = option ? option->descriptor : nullptr;
  if (!d || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) {
    if (!required) return {};
    return std::unexpected(ServiceError{std::string("the scanner has no ") + name + " choice"});
  }
  auto chosen = pick(string_list(d));
  if (!chosen) {
    if (!required) return {};
    return std::unexpected(ServiceError{std::string("the scanner offers no fitting ") + name});
  }
  // The buffer has the option's declared size (at least 1 byte) and starts zero-filled. The choice
  // is cut to size - 1 bytes so it stays null-terminated: a 32-byte mode option takes at most 31
  // characters.
  std::vector<char> value(static_cast<std::size_t>(std::max<SANE_Int>(d->size, 1)), '\0');
  chosen->copy(value.data(), value.size() - 1);
  return set_value(handle, *option, value.data(), name);
}

Status set_resolution(SANE_Handle handle, double dpi) {
  auto option = find_option(handle, SANE_NAME_SCAN_RESOLUTION);
  // A scanner without a settable resolution keeps its own, and this is not an error.
  if (!option) return {};
  const SANE_Option_Descriptor& d = *option->descriptor;
  if ((d.type != SANE_TYPE_INT && d.type != SANE_TYPE_FIXED) ||
      d.size < static_cast<SANE_Int>(sizeof(SANE_Word))) {
    return {};
  }
  double chosen = pick_resolution(dpi, choices_of(d));
  // A fractional dpi is truncated for an integer option and converted with SANE_FIX for a fixed
  // one.
  SANE_Word word = d.type == SANE_TYPE_FIXED ? SANE_FIX(chosen) : static_cast<SANE_Word>(chosen);
  // A multi-value resolution (separate x and y) takes the same value twice.
  std::vector<SANE_Word> values(static_cast<std::size_t>(d.size) / sizeof(SANE_Word), word);
  return set_value(handle, *option, values.data(), "resolution");
}

}  // namespace printing::sane
