#include "change_signals.h"

#include "toolkit/inspect.h"
#include "toolkit_qt/host.h"
#include "toolkit_qt/render.h"

namespace toolkit_qt::detail {

ChangeSignals::ChangeSignals(Host& host, Announce announce)
    : host_(host), announce_(std::move(announce)) {
  // The page the window shows at start is known to every client that asks;
  // only what follows is news.
  last_page_ = toolkit::dump(page_of(host_.root()));
  connect(&host_, &Host::cycled, this, &ChangeSignals::look);
}

void ChangeSignals::look() {
  std::string page = toolkit::dump(page_of(host_.root()));
  if (page == last_page_) return;
  last_page_ = std::move(page);
  if (announce_) announce_(summarize(host_.root()));
}

}  // namespace toolkit_qt::detail
