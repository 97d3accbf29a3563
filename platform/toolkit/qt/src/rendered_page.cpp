/*
 * Holds a built page with its part records so that a newer tree of the page is applied part by
 * part. same_frame compares form, spacing, part count and each part's kind and gap; reconcile
 * returns false at the first difference, and the caller rebuilds.
 */
#include "rendered_page.h"

namespace toolkit_qt::detail {

namespace {

bool same_frame(const PageLayout& shown, const PageLayout& fresh) {
  if (shown.form != fresh.form || shown.spacing != fresh.spacing ||
      shown.parts.size() != fresh.parts.size()) {
    return false;
  }
  for (std::size_t index = 0; index < shown.parts.size(); ++index) {
    const PagePart& was = shown.parts[index];
    const PagePart& now = fresh.parts[index];
    if (was.kind != now.kind || was.gap != now.gap) return false;
  }
  return true;
}

}  // namespace

RenderedPage::RenderedPage(toolkit::Widget& page, QWidget& parent)
    : layout_(page_layout(page)), widget_(build_page(page, &parent, &records_)) {
  // The stored layout must not point into a tree that is later replaced; only kinds and gaps are
  // compared.
  for (PagePart& part : layout_.parts) part.content = nullptr;
}

bool RenderedPage::reconcile(toolkit::Widget& page, ReconcileCounts& counts) {
  const PageLayout fresh = page_layout(page);
  if (!same_frame(layout_, fresh)) return false;
  for (std::size_t index = 0; index < fresh.parts.size(); ++index) {
    const std::unique_ptr<RenderedTree>& record = records_[index];
    toolkit::Widget* content = fresh.parts[index].content;
    // A part that was empty stays so, or the page is built anew.
    if (!record || !content) {
      // Exactly one side empty means the page's framing changed.
      if (record || content) return false;
      continue;
    }
    if (!record->reconcile(*content, counts)) return false;
  }
  return true;
}

}  // namespace toolkit_qt::detail
