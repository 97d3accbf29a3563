/*
 * Renders display-only toolkit widgets into Qt and checks the results. Text becomes plain-text
 * labels sized and tagged by style, progress values are clamped, style properties are set for the
 * style sheet, and gaps, containers and cards keep their measures. wrap_pixels is tested directly
 * for when a pixel buffer may be shown at all. A locally defined Widget subclass checks how render
 * draws a type it does not know.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <cmath>

#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit_qt/render.h"
#include "widgets/image_view.h"

namespace toolkit_qt {
namespace {

using namespace toolkit;

// Collects the text of every QLabel under root, plus root's own text when root is itself a label,
// because findChildren never returns the object it is called on.
QStringList label_texts(QWidget& root) {
  QStringList texts;
  for (QLabel* label : root.findChildren<QLabel*>()) texts << label->text();
  if (auto* self = qobject_cast<QLabel*>(&root)) texts << self->text();
  return texts;
}

TEST(DisplayRender, TextIsPlainAndSizedByStyle) {
  Text heading("<b>Vantry</b>", 28, TextStyle::Heading);
  Text secondary("Sent to Office", 13, TextStyle::Secondary);
  auto heading_widget = render(heading);
  auto secondary_widget = render(secondary);
  auto* title = qobject_cast<QLabel*>(heading_widget.get());
  auto* note = qobject_cast<QLabel*>(secondary_widget.get());
  ASSERT_TRUE(title && note);
  EXPECT_EQ(title->textFormat(), Qt::PlainText);  // a printer name is never markup
  EXPECT_EQ(title->text(), "<b>Vantry</b>");
  EXPECT_EQ(title->font().pixelSize(), 28);
  // Heading style makes the font bold; Secondary does not, and instead carries a "secondary" tag
  // for the style sheet.
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(note->font().pixelSize(), 13);
  EXPECT_FALSE(note->font().bold());
  EXPECT_EQ(note->property("vantryText").toString(), "secondary");
}

TEST(DisplayRender, ProgressBarValues) {
  struct Case {
    std::optional<double> fraction;
    int maximum;
    int value;
  };
  // Fractions map onto 0..1000, so 0.35 gives 350. Values above 1 clamp to 1000, and negative
  // values and NaN give 0. No fraction gives a 0..0 range, which Qt draws as a busy bar, so its
  // value is not checked.
  const std::vector<Case> cases = {
      {0.35, 1000, 350},       {0.0, 1000, 0},        {1.7, 1000, 1000}, {-2.0, 1000, 0},
      {std::nan(""), 1000, 0}, {std::nullopt, 0, -1},  // indeterminate: range 0..0
  };
  for (const auto& c : cases) {
    ProgressBar source;
    source.fraction = c.fraction;
    source.accessible_label = "Lowest supply level";
    auto widget = render(source);
    auto* bar = qobject_cast<QProgressBar*>(widget.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), c.maximum);
    if (c.maximum > 0) {
      EXPECT_EQ(bar->value(), c.value);
    }
    EXPECT_EQ(bar->accessibleName(), "Lowest supply level");
  }
}

TEST(DisplayRender, BannerIsColouredByKindAndShowsTitleAndDetail) {
  const std::vector<std::pair<BannerKind, QString>> cases = {{BannerKind::kSuccess, "success"},
                                                             {BannerKind::kWarning, "warning"},
                                                             {BannerKind::kProblem, "problem"},
                                                             {static_cast<BannerKind>(9), "info"}};
  for (const auto& [kind, look] : cases) {
    Banner banner(kind, "Printer paused", "Documents will wait until you resume it.",
                  Theme::dark());
    auto widget = render(banner);
    EXPECT_EQ(widget->property("vantryBanner").toString(), look);
    const QStringList texts = label_texts(*widget);
    EXPECT_TRUE(texts.contains("Printer paused"));
    EXPECT_TRUE(texts.contains("Documents will wait until you resume it."));
  }
}

TEST(DisplayRender, PagePreviewCaptionsItsPosition) {
  PagePreview preview;
  preview.title = "Current document";
  preview.current = 2;
  preview.total = 5;
  auto widget = render(preview);
  const QStringList texts = label_texts(*widget);
  EXPECT_TRUE(texts.contains("Current document"));
  // The caption is built from current and total, so 2 and 5 give "Page 2 of 5".
  EXPECT_TRUE(texts.contains("Page 2 of 5"));
}

TEST(DisplayRender, PixelsAreUsedOnlyWhenTheyFillTheStatedSize) {
  auto pixels = [](std::size_t bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(bytes, 255);
  };
  using toolkit::PixelFormat;
  const struct {
    PixelFormat format;
    std::size_t step;
    QImage::Format shown_as;
  } formats[] = {{PixelFormat::kRgba8, 4, QImage::Format_RGBA8888},
                 {PixelFormat::kRgb8, 3, QImage::Format_RGB888},
                 {PixelFormat::kGray8, 1, QImage::Format_Grayscale8}};
  for (const auto& f : formats) {
    // A 5 x 3 image needs 15 pixels, that is 15 times the step in bytes. One byte fewer, a null
    // buffer, a zero width, or a size far beyond the 16 bytes given each yield a null QImage.
    const QImage whole = detail::wrap_pixels(pixels(5 * 3 * f.step), f.format, 5, 3);
    ASSERT_FALSE(whole.isNull()) << f.step;
    EXPECT_EQ(whole.format(), f.shown_as);
    // Every byte is 255, so the last pixel (4, 2) reads as white in all three formats.
    EXPECT_EQ(whole.pixel(4, 2), qRgb(255, 255, 255));
    EXPECT_TRUE(detail::wrap_pixels(pixels(5 * 3 * f.step - 1), f.format, 5, 3).isNull());
    EXPECT_TRUE(detail::wrap_pixels(nullptr, f.format, 4, 4).isNull());
    EXPECT_TRUE(detail::wrap_pixels(pixels(16), f.format, 0, 4).isNull());
    EXPECT_TRUE(detail::wrap_pixels(pixels(16), f.format, 4'000'000'000u, 4'000'000'000u).isNull());
  }

  Image short_image;
  short_image.rgba = pixels(10);
  short_image.width = 100;
  short_image.height = 100;
  auto widget = render(short_image);  // drawn as an empty box, never read past the end
  widget->resize(50, 50);
  // grab() paints the widget, so this runs the drawing path with a buffer too short for the stated
  // size.
  EXPECT_FALSE(widget->grab().isNull());
}

TEST(DisplayRender, GapsAndCardsKeepTheirMeasures) {
  auto spacing = gap(32);
  auto gap_widget = render(*spacing);
  // A gap is fixed to its size, with minimum and maximum height both 32.
  EXPECT_EQ(gap_widget->minimumHeight(), 32);
  EXPECT_EQ(gap_widget->maximumHeight(), 32);

  Container limited(std::make_unique<Text>("Hello"));
  limited.max_width = 920;
  // max_width on a Container becomes the rendered widget's maximum width.
  EXPECT_EQ(render(limited)->maximumWidth(), 920);

  auto card = card::surface("Device help", std::make_unique<Text>("Plain-language checks."));
  auto card_widget = render(*card);
  // card::surface yields a widget tagged with the card role whose title appears among its labels.
  EXPECT_EQ(card_widget->property("vantryRole").toString(), "card");
  EXPECT_TRUE(label_texts(*card_widget).contains("Device help"));
}

TEST(DisplayRender, AGapInAColumnIsExactlyItsHeightBetweenItsNeighbours) {
  Column column;
  column.push(std::make_unique<Text>("Above")).push(gap(20)).push(std::make_unique<Text>("Below"));
  auto widget = render(column);
  widget->resize(300, 200);
  widget->layout()->activate();
  const auto labels = widget->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 2);
  // The labels are told apart by their text rather than by their order in findChildren.
  const QLabel* above = labels[0]->text() == "Above" ? labels[0] : labels[1];
  const QLabel* below = above == labels[0] ? labels[1] : labels[0];
  // QRect::bottom() is top + height - 1, so subtracting 1 more turns the difference into the count
  // of empty pixels between the labels, which must be the gap's 20.
  EXPECT_EQ(below->geometry().top() - above->geometry().bottom() - 1, 20);
}

TEST(DisplayRender, WrappedTextHeightFollowsAFontChange) {
  Text text("A sentence long enough to wrap onto several lines in a narrow column", 14,
            TextStyle::Body);
  auto widget = render(text);
  auto* label = qobject_cast<QLabel*>(widget.get());
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->hasHeightForWidth());
  // The height needed at a 120 px width with the original 14 px font.
  const int small = label->heightForWidth(120);
  QFont larger = label->font();
  larger.setPixelSize(28);
  label->setFont(larger);
  EXPECT_GT(label->heightForWidth(120), small);  // not an answer remembered for the old font
}

// A program-defined wrapper: not known to the toolkit, drawn through its
// children only, whatever its name.
class Wrapper final : public Widget {
 public:
  Wrapper(std::string_view name, WidgetBox inner) : name_(name), child_(std::move(inner)) {}
  // Reports its single child so render can descend into it, and type_name returns whatever name it
  // was built with.
  std::vector<Widget*> children() override { return {child_.get()}; }
  std::string_view type_name() const override { return name_; }

 private:
  std::string_view name_;
  WidgetBox child_;
};

TEST(DisplayRender, UnknownWidgetsShowTheirChildrenWithoutGuessingALook) {
  // A name that ends in "Card" used to be drawn as a card; only the
  // toolkit's own Card is one now.
  for (const std::string_view name : {"DashboardCard", "Panel"}) {
    Wrapper wrapper(name, std::make_unique<Text>("Inside"));
    auto widget = render(wrapper);
    // No vantryRole property is set at all, so the property is invalid rather than empty, and the
    // child's text still renders.
    EXPECT_FALSE(widget->property("vantryRole").isValid()) << name;
    EXPECT_TRUE(label_texts(*widget).contains("Inside")) << name;
  }
  Card card(std::make_unique<Text>("Inside"));
  // The toolkit's own Card gets the card role whatever it wraps.
  EXPECT_EQ(render(card)->property("vantryRole").toString(), "card");
}

TEST(DisplayRender, GapsAreSpaceInAColumnAndAWidgetElsewhere) {
  Column spaced;
  spaced.spacing = 8;
  spaced.push(std::make_unique<Text>("Above")).push(gap(30)).push(std::make_unique<Text>("Below"));
  auto widget = render(spaced);
  int fixed_30 = 0;
  // Counts descendants whose height is fixed at exactly 30 px. There must be exactly one, so the
  // column's 8 px spacing leaves the gap's height alone.
  for (auto* child : widget->findChildren<QWidget*>()) {
    if (child->minimumHeight() == 30 && child->maximumHeight() == 30) ++fixed_30;
  }
  EXPECT_EQ(fixed_30, 1);
}

}  // namespace
}  // namespace toolkit_qt
