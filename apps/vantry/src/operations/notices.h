#pragma once

#include <string>

#include "messages/notice.h"

// The two outcomes of each printer and document operation, prepared before
// its thread starts; the thread only picks one.
namespace vantry::notices {

struct Outcomes {
  Notice success;
  Notice failure;
};

// {name} is the printer's display name.
Outcomes add_printer(const std::string& name);
Outcomes make_preferred(const std::string& name);
Outcomes set_enabled(bool enabled);
Outcomes cancel_document();
Outcomes retry_document();
Outcomes hold_document();
Outcomes release_document();
// The success offers the print queue, where the page's job now is.
Outcomes test_page(const std::string& name);

}  // namespace vantry::notices
