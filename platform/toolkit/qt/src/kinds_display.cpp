// The kinds that show something and take no input: what each shows, and
// which of it a built widget can take on in place.
#include <QProgressBar>

#include "kind_entry.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "widgets/text_label.h"

namespace toolkit_qt::detail {

namespace {

// Size and style go into the shape; the text alone is content, which show puts into a kept label.
struct TextKind {
  using Type = toolkit::Text;
  static void shape(const Type& text, Digest& digest) {
    digest.all(text.size, static_cast<int>(text.style));
  }
  static void content(const Type& text, Digest& digest) { digest.add(text.text); }
  // The label is built with empty text; its words come only through show.
  static QWidget* make(const Type& text) { return make_label({}, text.size, text.style); }
  static void show(QWidget& built, const Type& text) {
    // A built widget that is not a TextLabel is left as it is.
    if (auto* label = dynamic_cast<TextLabel*>(&built)) label->show_text(qt_text(text.text));
  }
};

struct ProgressBarKind {
  using Type = toolkit::ProgressBar;
  static void content(const Type& bar, Digest& digest) {
    // Presence of a fraction is hashed beside value_or(0.0), so an unknown fraction and a fraction
    // of 0 differ.
    digest.all(bar.fraction.has_value(), bar.fraction.value_or(0.0), bar.accessible_label,
               bar.accessible_value, bar.colour);
  }
  // Nothing of the bar is read here: show_progress sets all of it on the built bar.
  static QWidget* make(const Type&) { return build_progress_bar(); }
  static void show(QWidget& built, const Type& bar) {
    if (auto* shown = qobject_cast<QProgressBar*>(&built)) show_progress(*shown, bar);
  }
};

struct BannerKind {
  using Type = toolkit::Banner;
  // With no show, a new kind, title or detail gives a new banner.
  static void content(const Type& banner, Digest& digest) {
    digest.all(static_cast<int>(banner.kind), banner.title, banner.detail);
  }
  static QWidget* make(const Type& banner) { return build_banner(banner); }
};

struct ImageKind {
  using Type = toolkit::Image;
  static void content(const Type& image, Digest& digest) {
    // The pixels count by their buffer's address, not their contents, so a new buffer with equal
    // pixels still gives a new image.
    digest.all(static_cast<const void*>(image.rgba.get()), static_cast<int>(image.format),
               image.width, image.height, image.accessible_label, image.max_height);
  }
  static QWidget* make(const Type& image) { return build_image(image); }
};

struct IconKind {
  using Type = toolkit::IconWidget;
  // With no show, a change of icon, size, tone or label gives a new icon widget.
  static void content(const Type& icon, Digest& digest) {
    digest.all(static_cast<int>(icon.icon), icon.size, static_cast<int>(icon.tone),
               icon.accessible_label);
  }
  static QWidget* make(const Type& icon) { return build_icon(icon); }
};

struct PagePreviewKind {
  using Type = toolkit::PagePreview;
  // Title, page number, page count and picture all count as content, and with no show any of them
  // changing gives a new preview.
  static void content(const Type& page, Digest& digest) {
    digest.all(page.title, page.current, page.total, static_cast<const void*>(page.rgba.get()),
               static_cast<int>(page.format), page.width, page.height);
  }
  static QWidget* make(const Type& page) { return build_page_preview(page); }
};

struct SheetPreviewKind {
  using Type = toolkit::SheetPreview;
  static void content(const Type& sheet, Digest& digest) {
    digest.all(static_cast<const void*>(sheet.rgba.get()), sheet.width, sheet.height,
               sheet.sheet_width, sheet.sheet_height, sheet.caption, sheet.accessible_label);
  }
  static QWidget* make(const Type& sheet) { return build_sheet_preview(sheet); }
};

// A divider has no shape or content to hash and no show, so nothing of its source reaches the
// built widget.
struct DividerKind {
  using Type = toolkit::Divider;
  static QWidget* make(const Type&) { return build_divider(); }
};

}  // namespace

// Appends the eight display kinds to the caller's table.
void add_display_kinds(std::vector<WidgetKind>& kinds) {
  kinds.push_back(kind_entry<TextKind>());
  kinds.push_back(kind_entry<ProgressBarKind>());
  kinds.push_back(kind_entry<BannerKind>());
  kinds.push_back(kind_entry<ImageKind>());
  kinds.push_back(kind_entry<IconKind>());
  kinds.push_back(kind_entry<PagePreviewKind>());
  kinds.push_back(kind_entry<SheetPreviewKind>());
  kinds.push_back(kind_entry<DividerKind>());
}

}  // namespace toolkit_qt::detail
