#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/icon.h"
#include "toolkit/local_state.h"
#include "toolkit/theme.h"
#include "toolkit/widget.h"

namespace toolkit {

enum class TextStyle { Body, Secondary, Heading };

// A run of text. Headings are given with their size; secondary text is
// subdued.
class Text final : public Widget {
 public:
  Text() = default;
  Text(std::string content, int text_size = 14, TextStyle text_style = TextStyle::Body)
      : text(std::move(content)), size(text_size), style(text_style) {}
  std::string_view type_name() const override { return "Text"; }
  std::string text;
  int size = 14;
  TextStyle style = TextStyle::Body;
};

// A progress bar; without a fraction it runs indeterminately.
class ProgressBar final : public Widget {
 public:
  ProgressBar() = default;
  explicit ProgressBar(double value) : fraction(value) {}
  static std::unique_ptr<ProgressBar> indeterminate() { return std::make_unique<ProgressBar>(); }
  std::string_view type_name() const override { return "ProgressBar"; }
  std::optional<double> fraction;  // 0 to 1
  std::string accessible_label;
  // What a screen reader says as the bar's value ("35% remaining"); empty:
  // the toolkit's own percentage.
  std::string accessible_value;
  // The bar's own colour as "#rrggbb" (an ink's colour); empty: the theme's.
  std::string colour;
};

// What a banner tells; the numbers are the platform's banner kinds.
enum class BannerKind : int { kSuccess = 1, kWarning = 2, kProblem = 3 };

// A coloured message strip.
class Banner final : public Widget {
 public:
  Banner(BannerKind banner_kind, std::string banner_title, std::string banner_detail,
         Theme banner_theme)
      : kind(banner_kind),
        title(std::move(banner_title)),
        detail(std::move(banner_detail)),
        theme(banner_theme) {}
  std::string_view type_name() const override { return "Banner"; }
  BannerKind kind = BannerKind::kWarning;
  std::string title;
  std::string detail;
  Theme theme;
};

using Pixels = std::shared_ptr<const std::vector<std::uint8_t>>;

// How the pixels of a picture are laid out: 8 bits a sample, rows top to
// bottom, without padding.
enum class PixelFormat { kRgba8, kRgb8, kGray8 };

// A picture from 8-bit pixels, RGBA unless `format` says otherwise.
class Image final : public Widget {
 public:
  std::string_view type_name() const override { return "Image"; }
  Pixels rgba;
  PixelFormat format = PixelFormat::kRgba8;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string accessible_label;
  int max_height = 0;  // 0: natural size, scaled down to fit
};

// How a state is coloured: never the only sign, always beside words.
enum class Tone { kNeutral, kGood, kBusy, kWarning, kProblem };

// One of the toolkit's icons, in the accent colour or in a tone.
class IconWidget final : public Widget {
 public:
  IconWidget() = default;
  IconWidget(Icon which, int icon_size) : icon(which), size(icon_size) {}
  IconWidget(Icon which, int icon_size, Tone icon_tone)
      : icon(which), size(icon_size), tone(icon_tone) {}
  std::string_view type_name() const override { return "IconWidget"; }
  Icon icon = Icon::kNone;
  int size = 24;
  Tone tone = Tone::kNeutral;
  std::string accessible_label;
};

// A sketch of a page with a position caption ("Page 2 of 5"), optionally
// showing a picture of the page.
class PagePreview final : public Widget {
 public:
  std::string_view type_name() const override { return "PagePreview"; }
  std::string title;
  std::uint32_t current = 1;
  std::uint32_t total = 1;
  Pixels rgba;
  PixelFormat format = PixelFormat::kRgba8;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// A document's first page laid on a sheet of the paper it will be printed
// on: the sheet's shape (width and height in any one unit) with a visible
// edge, the picture fitted inside, and a caption below.
class SheetPreview final : public Widget {
 public:
  std::string_view type_name() const override { return "SheetPreview"; }
  Pixels rgba;  // none: a blank sheet
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t sheet_width = 210;
  std::uint32_t sheet_height = 297;
  std::string caption;
  std::string accessible_label;
};

// A page picture with a movable crop frame bound to a local state. The
// picture is shown turned clockwise by `quarter_turns`, and the selection
// is in fractions of the picture as shown.
class ImageCropEditor final : public Widget {
 public:
  ImageCropEditor(Pixels pixels, std::uint32_t w, std::uint32_t h, State<CropSelection> bound,
                  PixelFormat pixel_format = PixelFormat::kRgba8)
      : rgba(std::move(pixels)),
        format(pixel_format),
        width(w),
        height(h),
        selection(std::move(bound)) {}
  std::string_view type_name() const override { return "ImageCropEditor"; }
  std::string id;  // the control id keyboard and automation find it by
  Pixels rgba;     // in `format`
  PixelFormat format = PixelFormat::kRgba8;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  State<CropSelection> selection;
  std::uint8_t quarter_turns = 0;
};

}  // namespace toolkit
