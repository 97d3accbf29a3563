#pragma once

#include <sane/sane.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/service.h"

// Setting one option of an open scanner by its well-known name.
namespace printing::sane {

// Sets a string option to the offered value `pick` chooses. An option the
// scanner lacks or offers no list for is left alone; `pick` returning none
// leaves it alone too when `required` is false, and fails otherwise.
Status set_choice(
    SANE_Handle handle, const char* name,
    const std::function<std::optional<std::string>(const std::vector<std::string>&)>& pick,
    bool required);

// Reads what the open scanner offers for "resolution", "mode" and "source".
ScannerOptions describe_options(SANE_Handle handle);

// Sets "resolution" to the accepted value nearest to `dpi`, whether the
// scanner keeps it as an integer or as a fixed-point number.
Status set_resolution(SANE_Handle handle, double dpi);

}  // namespace printing::sane
