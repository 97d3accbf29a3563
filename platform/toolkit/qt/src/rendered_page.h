#pragma once

#include "page_frame.h"
#include "reconcile.h"

class QWidget;

namespace toolkit {
class Widget;
}

namespace toolkit_qt::detail {

// A whole page as build_page framed it, with a record of every part, so that
// a newer tree of the page is brought in line part by part: the fixed parts
// of a split page and its scrolling part each keep their widgets.
class RenderedPage {
 public:
  // Builds the page inside `parent`, which owns the widgets.
  RenderedPage(toolkit::Widget& page, QWidget& parent);

  QWidget* widget() const { return widget_; }

  // Brings the page's widgets in line with `page`. Returns false when the
  // page is framed otherwise (another form, other parts, other gaps between
  // them) or a part's top differs; the caller then builds the page anew.
  bool reconcile(toolkit::Widget& page, ReconcileCounts& counts);

 private:
  PageLayout layout_;  // the kinds and gaps only: the trees are gone
  PartRecords records_;
  QWidget* widget_ = nullptr;
};

}  // namespace toolkit_qt::detail
