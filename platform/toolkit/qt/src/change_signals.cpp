#include "change_signals.h"

#include "toolkit/inspect.h"
#include "toolkit_qt/host.h"
#include "toolkit_qt/render.h"
#include "value_sync.h"

namespace toolkit_qt::detail {

ChangeSignals::ChangeSignals(Host& host, Announce announce)
    : host_(host), announce_(std::move(announce)) {
  // The page the window shows at start is known to every client that asks;
  // only what follows is news.
  seen_renders_ = host_.render_count();
  seen_values_ = value_changes();
  last_page_ = toolkit::dump(page_of(host_.root()));
  connect(&host_, &Host::cycled, this, &ChangeSignals::look);
}

void ChangeSignals::look() {
  const std::uint64_t values = value_changes();
  if (host_.render_count() == seen_renders_ && values == seen_values_) return;
  seen_renders_ = host_.render_count();
  seen_values_ = values;
  ++pages_read_;
  std::string page = toolkit::dump(page_of(host_.root()));
  if (page == last_page_) return;
  last_page_ = std::move(page);
  if (announce_) announce_(summarize(host_.root()));
}

}  // namespace toolkit_qt::detail
