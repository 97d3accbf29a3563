#pragma once

#include <optional>
#include <string>

#include "toolkit/widget.h"

namespace toolkit_qt::detail {

// The notice a page shows: its first success or problem banner.
struct NoticeSummary {
  std::string title;
  std::string detail;
  bool success = false;
};

// What an automation client needs to follow the window without reading the
// whole page: which page it is, its notice, and whether background work is
// still under way.
struct PageSummary {
  std::string page_title;
  std::optional<NoticeSummary> notice;
  bool working = false;
};

// Reads the summary of the page the root shows now.
PageSummary summarize(toolkit::Widget& root);

// The summary as a JSON object: {"page": ..., "notice": {"title", "detail",
// "success"} or null, "working": ...}.
std::string summary_json(const PageSummary& summary);

}  // namespace toolkit_qt::detail
