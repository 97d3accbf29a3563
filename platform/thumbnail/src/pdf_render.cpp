#include <poppler-qt6.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "renderers.h"

namespace thumbnail::detail {

namespace {

// Poppler reports every oddity of a damaged file on stderr; a preview that
// fails is simply absent, so its complaints are not wanted.
void ignore_message(const QString&, const QVariant&) {}

// The closure holds the deadline as a steady-clock count.
bool past_deadline(const QVariant& closure) {
  return std::chrono::steady_clock::now().time_since_epoch().count() >= closure.toLongLong();
}

}  // namespace

QImage render_pdf(QIODevice& file, std::uint32_t size, Deadline deadline) {
  static std::once_flag quiet;
  std::call_once(quiet, [] { Poppler::setDebugErrorFunction(ignore_message, QVariant()); });
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(&file);
  if (!document || document->isLocked() || document->numPages() < 1) return {};
  const std::unique_ptr<Poppler::Page> page = document->page(0);
  if (!page) return {};
  // The page is drawn at the resolution that makes its longer side `size`
  // pixels, so that even an absurdly large page costs no more than that.
  const QSizeF points = page->pageSizeF();
  const double longest = std::max(points.width(), points.height());
  if (!std::isfinite(longest) || longest <= 0.0 || std::min(points.width(), points.height()) <= 0.0)
    return {};
  const double dpi = 72.0 * static_cast<double>(size) / longest;
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  const QVariant closure(static_cast<qlonglong>(deadline.time_since_epoch().count()));
  QImage image = page->renderToImage(dpi, dpi, -1, -1, -1, -1, Poppler::Page::Rotate0, nullptr,
                                     nullptr, past_deadline, closure);
  // A render stopped at the deadline comes back partly drawn.
  if (std::chrono::steady_clock::now() >= deadline) return {};
  image.setText(QStringLiteral("pages"), QString::number(document->numPages()));
  return image;
}

}  // namespace thumbnail::detail
