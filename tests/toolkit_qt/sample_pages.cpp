/*
 * Builds the sample widget trees that the toolkit_qt tests render: a waiting page and a gallery
 * that uses every widget type. Small helpers (column, row, text, button, progress, sized) wrap
 * toolkit constructors so a page reads as nested calls, and framed wraps a whole page in a
 * width-capped scrollable frame. gallery_page assembles its cards from these helpers, binds the
 * settings controls to the caller's SampleStates, and only then calls wire_buttons. That call
 * walks the finished tree, so a button added after it would get no action.
 */
#include "sample_pages.h"

#include <memory>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/inspect.h"
#include "toolkit/layout.h"

namespace toolkit_qt::testing {

namespace {

using namespace toolkit;

// Pushes each argument into a new Column with a comma fold, which runs left to right, so children
// keep argument order; arguments are forwarded, so unique_ptr children are moved in.
template <typename... Items>
std::unique_ptr<Column> column(Items&&... items) {
  auto result = std::make_unique<Column>();
  (result->push(std::forward<Items>(items)), ...);
  return result;
}

// The Row counterpart of column, with the same ordering and forwarding.
template <typename... Items>
std::unique_ptr<Row> row(Items&&... items) {
  auto result = std::make_unique<Row>();
  (result->push(std::forward<Items>(items)), ...);
  return result;
}

// Defaults give size 14 in the Body style, the plain text used inside cards.
WidgetBox text(std::string content, int size = 14, TextStyle style = TextStyle::Body) {
  return std::make_unique<Text>(std::move(content), size, style);
}

// The style defaults to Secondary. The id becomes the control id that wire_buttons reports.
std::unique_ptr<Button> button(std::string id, std::string label, int icon,
                               ButtonStyle style = ButtonStyle::Secondary) {
  auto result = std::make_unique<Button>(std::move(id), std::move(label));
  // Numbers, not names: the samples also show what an unknown icon looks like.
  result->icon = static_cast<Icon>(icon);
  result->style = style;
  return result;
}

// Every button of the page reports its presses, except the one without action.
void wire_buttons(Widget& page, const PressReport& report) {
  // Numbers the buttons that share the id "sample.job.cancel" in the order buttons(page) yields
  // them: the first found reports "sample.job.cancel#0", the next "#1".
  int cancels = 0;
  for (Button* found : buttons(page)) {
    // "sample.help" is the single button left without an action.
    if (found->id == "sample.help") continue;
    std::string what = found->id;
    if (what == "sample.job.cancel") what += "#" + std::to_string(cancels++);
    // report and what are captured by value, so the action keeps working after wire_buttons
    // returns.
    found->on_action([report, what] { report(what); });
  }
}

// The label gives the bar a name besides its fraction.
WidgetBox progress(double fraction, std::string label) {
  auto bar = std::make_unique<ProgressBar>(fraction);
  bar->accessible_label = std::move(label);
  return bar;
}

// Fixes a child's size through a Container; current_document uses it to keep the job details 260
// wide beside the preview.
WidgetBox sized(int size, WidgetBox child) {
  auto box = std::make_unique<Container>(std::move(child));
  box->size = size;
  return box;
}

// Fills a row-major RGBA buffer, 4 bytes per pixel. Red rises across x and green down y, while
// blue stays 200 and alpha stays opaque. For width 160 the last column has red 80 + 159*150/160 =
// 229, and for height 120 the last row has green 120 + 119*100/120 = 219. A zero width or height
// skips the loops, so the divisions never run with a zero divisor. The size is computed in size_t
// so width*height*4 does not wrap in 32 bits.
Pixels gradient(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> rgba(std::size_t{width} * height * 4);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint8_t* pixel = &rgba[(std::size_t{y} * width + x) * 4];
      pixel[0] = static_cast<std::uint8_t>(80 + x * 150 / width);
      pixel[1] = static_cast<std::uint8_t>(120 + y * 100 / height);
      pixel[2] = 200;
      pixel[3] = 255;
    }
  }
  // The buffer is moved into a shared const vector, so the Pixels handed out are read-only.
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
}

// Puts the page in a Scrollable inside a Container capped at 1120 wide, with a Spacer on each side
// of the frame in a row.
WidgetBox framed(WidgetBox page) {
  auto frame = std::make_unique<Container>(std::make_unique<Scrollable>(std::move(page)));
  frame->max_width = 1120;
  return row(std::make_unique<Spacer>(), std::move(frame), std::make_unique<Spacer>());
}

WidgetBox printer_card(std::string name, std::string status, double supply) {
  auto supply_line = column(
      text("Lowest supply: " + std::to_string(static_cast<int>(supply * 100)) + "% remaining"),
      gap(6), progress(supply, "Lowest supply level"));
  auto details = column(text(std::move(status)), gap(10), std::move(supply_line), gap(8),
                        text("Preferred printer", 13, TextStyle::Secondary));
  auto body = column(text(name, 18, TextStyle::Heading), gap(14),
                     row(std::make_unique<IconWidget>(Icon::kPrinter, 34), std::move(details)),
                     gap(16), button("sample.device.open." + name, "Open", 39));
  return std::make_unique<Card>(std::make_unique<Container>(std::move(body)));
}

// Shows page 2 of 5 in the preview. The Cancel button here is one of the two that share
// "sample.job.cancel"; the other sits in the help card.
WidgetBox current_document() {
  auto preview = std::make_unique<PagePreview>();
  preview->title = "Current document";
  preview->current = 2;
  preview->total = 5;
  auto details = column(text("Quarterly report.pdf", 17, TextStyle::Heading),
                        text("Sent to Office Laser", 13, TextStyle::Secondary), gap(12),
                        progress(0.4, "Current document progress"));
  return card::surface("Printing now", row(std::move(preview), sized(260, std::move(details))),
                       column(button("sample.queue", "Open queue", 0), gap(10),
                              button("sample.job.cancel", "Cancel", 0, ButtonStyle::Text)));
}

// Every control is tied to a state in states, so a test can read what a control changed, or preset
// it, through the same SampleStates. Copies are limited to 1 through 99. The printer dropdown
// starts with no value (nullopt) before it publishes into states.printer. The crop editor works on
// a 210×297 gradient inside a box 240 high.
WidgetBox settings_card(const SampleStates& states) {
  auto two_sided = Toggle::from_state(states.two_sided, "Print on both sides");
  two_sided->id = "sample.two-sided";
  auto resolution = std::make_unique<ToggleGroup>(
      "sample.resolution.select", std::vector<std::string>{"150 dpi", "300 dpi", "600 dpi"},
      states.resolution);
  resolution->label = "Resolution";
  auto copies = NumberInput::from_state(states.copies);
  copies->with_id("sample.copies").with_range(1, 99);
  copies->label = "Number of copies";
  auto printer = std::make_unique<Dropdown>();
  printer->with_id("sample.printer").with_placeholder("Choose a printer");
  printer->set_value_options({{"office", "Office Laser"}, {"photo", "Photo Inkjet"}}, std::nullopt);
  printer->publish_local_state(states.printer);
  printer->label = "Printer";
  auto picture = std::make_unique<Image>();
  picture->rgba = gradient(160, 120);
  picture->width = 160;
  picture->height = 120;
  picture->accessible_label = "Sample picture";
  auto crop = std::make_unique<ImageCropEditor>(gradient(210, 297), 210, 297, states.crop);
  auto crop_box = std::make_unique<Container>(std::move(crop));
  crop_box->height = 240;
  return card::surface(
      "Settings",
      column(std::move(resolution), gap(14),
             row(text("Copies"), std::make_unique<Spacer>(), std::move(copies)), gap(14),
             row(text("Print on both sides"), std::make_unique<Spacer>(), std::move(two_sided)),
             gap(14), std::move(printer), gap(14), std::make_unique<Divider>(), gap(14),
             row(std::move(picture), std::move(crop_box))));
}

}  // namespace

// The progress bar is indeterminate and labelled "Loading", framed the same way as the gallery.
WidgetBox loading_page() {
  auto bar = ProgressBar::indeterminate();
  bar->accessible_label = "Loading";
  return framed(column(text("Vantry", 28, TextStyle::Heading),
                       text("Checking printers and documents", 13, TextStyle::Secondary), gap(32),
                       card::surface("Getting things ready", column(text("Looking for printers."),
                                                                    gap(16), std::move(bar)))));
}

// The note is always added as a text line under the heading. Both banners use the dark theme. The
// help card's row carries the buttons with icon 99 and icon 0, the unwired "sample.help" and the
// second "sample.job.cancel".
WidgetBox gallery_page(const SampleStates& states, PressReport report, const std::string& note) {
  auto refresh = button("sample.refresh", "Refresh", 76);
  auto printers = std::make_unique<CardGrid>();
  printers->push(printer_card("Office Laser", "Ready", 0.64))
      .push(printer_card("Photo Inkjet", "Printing", 0.12));
  auto header = column(text("Vantry", 28, TextStyle::Heading),
                       text("2 printers ready · 1 document printing", 13, TextStyle::Secondary),
                       text(note, 13, TextStyle::Secondary), gap(14),
                       row(button("sample.add", "Add printer", 18),
                           button("sample.print", "Print a document", 5, ButtonStyle::Primary)));
  auto help = card::surface(
      "Device help", text("Plain-language checks for connections and supplies."),
      row(button("sample.diagnostics", "Check devices", 70),
          button("sample.history", "See all", 60),
          button("sample.back", "Back", 38, ButtonStyle::Text), button("sample.find", "Find", 19),
          button("sample.unknown", "Other", 99), button("sample.help", "Help", 70),
          button("sample.job.cancel", "Cancel", 0)));
  auto scan = card::surface(
      "Scan a document",
      row(std::make_unique<IconWidget>(Icon::kScanner, 30), text("Test scanner is ready")),
      button("sample.scan.open", "Start scanning", 28));
  auto page = framed(column(
      std::move(header), gap(20),
      std::make_unique<Banner>(BannerKind::kSuccess, "Printer resumed",
                               "Documents will print again.", Theme::dark()),
      gap(14),
      std::make_unique<Banner>(BannerKind::kProblem, "Could not pause printer",
                               "Nothing changed. Check the printer connection.", Theme::dark()),
      gap(14), current_document(), gap(28),
      column(text("Your printers", 19, TextStyle::Heading), gap(8), std::move(refresh)), gap(10),
      std::move(printers), gap(18), std::move(scan), gap(18), settings_card(states), gap(18),
      std::move(help)));
  // Wiring runs last, on the framed tree, so buttons in every card, including refresh, are
  // reached.
  wire_buttons(*page, report);
  return page;
}

}  // namespace toolkit_qt::testing
