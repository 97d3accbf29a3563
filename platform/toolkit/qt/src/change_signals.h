#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "page_summary.h"

namespace toolkit_qt {
class Host;
}

namespace toolkit_qt::detail {

// Tells automation clients when the page changes, so that they can wait for
// an outcome instead of asking again and again. After an update cycle that
// rebuilt the page or wrote a value cell it shows, it compares the page's
// text with the last one announced; any difference (a new page, a new
// notice, new content) is announced once with the page's summary. Cycles
// that changed neither cost nothing: a window waiting for a job runs many.
class ChangeSignals : public QObject {
  Q_OBJECT

 public:
  using Announce = std::function<void(const PageSummary&)>;
  ChangeSignals(Host& host, Announce announce);

  // How many times the page's text was read after a cycle.
  std::size_t pages_read() const { return pages_read_; }

 private:
  void look();

  Host& host_;
  Announce announce_;
  std::string last_page_;
  std::size_t seen_renders_ = 0;
  std::uint64_t seen_values_ = 0;
  std::size_t pages_read_ = 0;
};

}  // namespace toolkit_qt::detail
