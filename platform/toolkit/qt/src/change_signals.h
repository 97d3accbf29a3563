#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "page_summary.h"

namespace toolkit_qt {
class Host;
}

namespace toolkit_qt::detail {

// Tells automation clients when the page changes, so that they can wait for
// an outcome instead of asking again and again. After every update cycle of
// the host it compares the page's text with the last one announced; any
// difference (a new page, a new notice, new content) is announced once with
// the page's summary.
class ChangeSignals : public QObject {
  Q_OBJECT

 public:
  using Announce = std::function<void(const PageSummary&)>;
  ChangeSignals(Host& host, Announce announce);

 private:
  void look();

  Host& host_;
  Announce announce_;
  std::string last_page_;
};

}  // namespace toolkit_qt::detail
