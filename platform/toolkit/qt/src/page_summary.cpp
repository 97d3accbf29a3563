#include "page_summary.h"

#include <nlohmann/json.hpp>

#include "toolkit/display.h"
#include "toolkit/inspect.h"
#include "toolkit/layout.h"
#include "toolkit_qt/render.h"

namespace toolkit_qt::detail {

PageSummary summarize(toolkit::Widget& root) {
  PageSummary summary;
  summary.working = root.needs_idle_sync();
  // A page is named by its first heading, as the host names it; a warning
  // banner asks a question and is not a notice.
  toolkit::walk(page_of(root), [&summary](toolkit::Widget& widget) {
    if (auto* text = dynamic_cast<toolkit::Text*>(&widget)) {
      if (summary.page_title.empty() && text->style == toolkit::TextStyle::Heading)
        summary.page_title = text->text;
    } else if (auto* banner = dynamic_cast<toolkit::Banner*>(&widget)) {
      if (!summary.notice && banner->kind != toolkit::BannerKind::kWarning) {
        summary.notice = NoticeSummary{banner->title, banner->detail,
                                       banner->kind == toolkit::BannerKind::kSuccess};
      }
    }
  });
  return summary;
}

std::string summary_json(const PageSummary& summary) {
  nlohmann::ordered_json out;
  out["page"] = summary.page_title;
  if (summary.notice) {
    out["notice"] = {{"title", summary.notice->title},
                     {"detail", summary.notice->detail},
                     {"success", summary.notice->success}};
  } else {
    out["notice"] = nullptr;
  }
  out["working"] = summary.working;
  // Page texts come from outside (printer names, file names); a broken
  // UTF-8 sequence must not make the answer fail.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace toolkit_qt::detail
