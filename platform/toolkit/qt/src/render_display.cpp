/*
 * Builds the Qt widgets for the toolkit's display-only kinds: text labels, progress bars, banners,
 * images, icons, page and sheet previews and dividers. Each builder returns a new widget without a
 * parent, and text goes through qt_text and make_label so that font sizes and role properties are
 * set the same way everywhere. Look is carried by the dynamic properties vantryText, vantryBanner
 * and vantryRole, which a style sheet can match. Drawn pixmaps use a device pixel ratio of at
 * least 2 so they stay sharp on dense screens. A progress bar is built empty, and show_progress
 * fills it, so an existing bar can be updated in place.
 */
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "icons.h"
#include "palette.h"
#include "render_internal.h"
#include "widgets/image_view.h"
#include "widgets/page_sketch.h"
#include "widgets/sheet_view.h"
#include "widgets/text_label.h"

namespace toolkit_qt::detail {

namespace {

// Fractions become whole steps on a 0 to 1000 scale, so 0.4567 shows as the value 457.
constexpr int kProgressSteps = 1000;

// Gives the role string that make_label stores on a label; any value not listed falls out of the
// switch to "body".
const char* text_role(toolkit::TextStyle style) {
  switch (style) {
    case toolkit::TextStyle::Heading:
      return "heading";
    case toolkit::TextStyle::Secondary:
      return "secondary";
    case toolkit::TextStyle::Body:
      break;
  }
  return "body";
}

// A tone not listed, and kNeutral, give the secondary colour; build_icon does not tint neutral
// icons at all.
QColor tone_colour(toolkit::Tone tone) {
  switch (tone) {
    case toolkit::Tone::kGood:
      return colors::kSuccess;
    case toolkit::Tone::kBusy:
      return colors::kInfo;
    case toolkit::Tone::kWarning:
      return colors::kWarning;
    case toolkit::Tone::kProblem:
      return colors::kProblem;
    case toolkit::Tone::kNeutral:
      break;
  }
  return colors::kSecondary;
}

// role becomes the frame's vantryBanner property, badge fills the circle and glyph is drawn on it
// in white.
struct BannerLook {
  const char* role;
  QColor badge;
  QChar glyph;
};

// A warning asks the user to think twice (the queue's "Cancel this
// document?"), so it is drawn as such rather than as neutral news. A kind
// from a newer platform reads as plain information.
BannerLook banner_look(toolkit::BannerKind kind) {
  switch (kind) {
    case toolkit::BannerKind::kSuccess:
      return {"success", colors::kSuccess, QChar(0x2713)};
    case toolkit::BannerKind::kWarning:
      return {"warning", colors::kWarning, QChar('!')};
    case toolkit::BannerKind::kProblem:
      return {"problem", colors::kProblem, QChar('!')};
  }
  return {"info", colors::kInfo, QChar('i')};
}

// A filled circle with a glyph, the banner's mark.
QLabel* banner_badge(const BannerLook& look) {
  // The badge is 22 logical pixels; with a ratio of 2 on a 1x screen it is painted into a 44 by 44
  // pixmap, and without a qApp the ratio is still 2.
  constexpr int kSize = 22;
  const qreal ratio = std::max<qreal>(2.0, qApp ? qApp->devicePixelRatio() : 1.0);
  QPixmap pixmap(QSize(kSize, kSize) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(look.badge);
  // Inset by one pixel on each side so the antialiased edge of the circle is not cut off.
  painter.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
  QFont font = painter.font();
  font.setPixelSize(13);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QString(look.glyph));
  // Painting ends before the pixmap is handed to the label.
  painter.end();
  auto* badge = new QLabel;
  badge->setPixmap(pixmap);
  badge->setFixedSize(kSize, kSize);
  return badge;
}

}  // namespace

QString qt_text(const std::string& text) { return QString::fromStdString(text); }

QLabel* make_label(const std::string& text, int pixel_size, toolkit::TextStyle style) {
  auto* label = new TextLabel(qt_text(text));
  QFont font = label->font();
  // A size of zero or less falls back to 14, then anything is held to 8..96, so 120 gives 96 and
  // -3 gives 14.
  font.setPixelSize(std::clamp(pixel_size > 0 ? pixel_size : 14, 8, 96));
  if (style == toolkit::TextStyle::Heading)
    font.setWeight(pixel_size >= 24 ? QFont::Bold : QFont::DemiBold);
  label->setFont(font);
  label->setProperty("vantryText", text_role(style));
  return label;
}

QWidget* build_progress_bar() {
  auto* bar = new QProgressBar;
  bar->setTextVisible(false);
  bar->setFixedHeight(8);
  return bar;
}

void show_progress(QProgressBar& bar, const toolkit::ProgressBar& source) {
  // NaN or an infinite fraction shows as empty; others are clamped to 0..1 and rounded, so 0.25
  // gives 250 of 1000.
  if (source.fraction) {
    const double fraction =
        std::isfinite(*source.fraction) ? std::clamp(*source.fraction, 0.0, 1.0) : 0.0;
    bar.setRange(0, kProgressSteps);
    bar.setValue(static_cast<int>(std::lround(fraction * kProgressSteps)));
  } else {
    // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a fraction.
    bar.setRange(0, 0);
  }
  bar.setAccessibleName(qt_text(source.accessible_label));
  bar.setAccessibleDescription(qt_text(source.accessible_value));
  // An ink's own colour, with a darker edge so a pale one (yellow on the
  // light track) still shows where it ends.
  const QColor colour(qt_text(source.colour));
  // The colour is used only when given and parseable; otherwise the style sheet is cleared so a
  // reused bar loses an earlier colour.
  if (!source.colour.empty() && colour.isValid()) {
    bar.setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; border: 1px solid %2; "
                                     "border-radius: 3px; }")
                          .arg(colour.name(), colour.darker(160).name()));
  } else {
    bar.setStyleSheet(QString());
  }
}

// The badge sits top-aligned at the left, and the text column gets stretch 1 so it takes the
// remaining width; the detail line is left out when empty.
QWidget* build_banner(const toolkit::Banner& banner) {
  const BannerLook look = banner_look(banner.kind);
  auto* frame = new QFrame;
  frame->setProperty("vantryBanner", look.role);
  frame->setAccessibleName(qt_text(banner.title));
  frame->setAccessibleDescription(qt_text(banner.detail));
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(12);
  row->addWidget(banner_badge(look), 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(4);
  lines->addWidget(make_label(banner.title, 15, toolkit::TextStyle::Heading));
  if (!banner.detail.empty())
    lines->addWidget(make_label(banner.detail, 14, toolkit::TextStyle::Body));
  row->addLayout(lines, 1);
  return frame;
}

QWidget* build_image(const toolkit::Image& image) {
  auto* view = new ImageView(wrap_pixels(image.rgba, image.format, image.width, image.height),
                             image.max_height);
  view->setAccessibleName(qt_text(image.accessible_label));
  return view;
}

// The size is clamped to 8..256, so 4 gives an 8 pixel icon; the icon enum is passed on as its
// integer value.
QWidget* build_icon(const toolkit::IconWidget& icon) {
  const int size = std::clamp(icon.size, 8, 256);
  auto* label = new QLabel;
  const qreal ratio = std::max<qreal>(2.0, qApp ? qApp->devicePixelRatio() : 1.0);
  const int number = static_cast<int>(icon.icon);
  label->setPixmap(icon.tone == toolkit::Tone::kNeutral
                       ? icons::display_pixmap(number, size, ratio)
                       : icons::tinted_display_pixmap(number, size, ratio, tone_colour(icon.tone)));
  label->setFixedSize(size, size);
  label->setAccessibleName(qt_text(icon.accessible_label));
  return label;
}

// The accessible name joins title and position, for example "Report, Page 3 of 10"; the width is
// fixed at 128.
QWidget* build_page_preview(const toolkit::PagePreview& preview) {
  auto* widget = new QWidget;
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(
      new PageSketch(wrap_pixels(preview.rgba, preview.format, preview.width, preview.height)), 0,
      Qt::AlignHCenter);
  column->addSpacing(4);
  const std::string position =
      "Page " + std::to_string(preview.current) + " of " + std::to_string(preview.total);
  QLabel* title = make_label(preview.title, 13, toolkit::TextStyle::Heading);
  QLabel* caption = make_label(position, 12, toolkit::TextStyle::Secondary);
  for (QLabel* label : {title, caption}) {
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
  }
  widget->setFixedWidth(128);
  widget->setAccessibleName(qt_text(preview.title + ", " + position));
  return widget;
}

// The sheet's pixels are always read as RGBA8, whatever the preview holds; the sheet size goes in
// as a QSizeF.
QWidget* build_sheet_preview(const toolkit::SheetPreview& preview) {
  auto* widget = new QWidget;
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(new SheetView(
      wrap_pixels(preview.rgba, toolkit::PixelFormat::kRgba8, preview.width, preview.height),
      QSizeF(preview.sheet_width, preview.sheet_height)));
  QLabel* caption = make_label(preview.caption, 13, toolkit::TextStyle::Secondary);
  caption->setAlignment(Qt::AlignHCenter);
  column->addWidget(caption);
  widget->setAccessibleName(qt_text(preview.accessible_label));
  widget->setAccessibleDescription(qt_text(preview.caption));
  return widget;
}

// A one-pixel-high frame whose look comes only from its vantryRole property.
QWidget* build_divider() {
  auto* line = new QFrame;
  line->setProperty("vantryRole", "divider");
  line->setFixedHeight(1);
  return line;
}

}  // namespace toolkit_qt::detail
