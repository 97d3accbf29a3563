/*
 * Builds the review of one scanned page. Save buttons and a file-size choice come first, then the
 * page's picture in a crop editor beside a column holding the page's facts and tools and a card
 * for moving, reordering and removing pages, then buttons to export the page or go back. Each
 * button only sends an AppMessage through root.sender, and none of those messages carries a page
 * id. The crop selection comes bound through the inputs and the file size through
 * root.file_size_choice, so both carry over when the view is rebuilt. The whole view scrolls.
 */
#include <algorithm>
#include <limits>

#include "surface/vantry.h"
#include "surface/views/parts.h"
#include "surface/views/scan_page.h"
#include "text/space.h"
#include "text/utf8.h"

namespace vantry {

using namespace parts;
using toolkit::Column;
using toolkit::Container;
using toolkit::Row;
using toolkit::Sender;
using toolkit::Text;
using toolkit::TextStyle;
using toolkit::WidgetBox;

namespace {

// This caps how much recognized text the facts card shows; text::utf8::cut does the cutting.
constexpr std::size_t kShownTextLength = 320;
// The page's facts and the document's pages read well from this width and
// gain nothing past the larger one; the page's picture takes the rest, and
// never goes below a small sheet's width.
constexpr int kSideLeast = 280;
constexpr int kSideMost = 440;
constexpr int kPictureLeast = 280;

WidgetBox text_of_size(std::string text, int size) {
  return std::make_unique<Text>(std::move(text), size,
                                size <= 13 ? TextStyle::Secondary : TextStyle::Body);
}

std::unique_ptr<toolkit::Button> send(const Sender<AppMessage>& sender, std::string id,
                                      std::string label, AppMessage message) {
  return message_button(std::move(id), std::move(label), toolkit::Icon::kNone, sender,
                        std::move(message));
}

// A box at least `least` wide that takes a share of the spare width, up to
// `most`.
WidgetBox sized(WidgetBox child, int least, int most) {
  // least becomes the box's size and most its max_width.
  auto box = std::make_unique<Container>(std::move(child));
  box->size = least;
  box->max_width = most;
  return box;
}

// Lines of buttons stacked with a small gap; a single row of every button
// would not fit beside the page in a narrow window.
WidgetBox button_lines(std::vector<std::unique_ptr<Row>> lines) {
  auto column = std::make_unique<Column>();
  for (auto& line : lines) {
    // Empty lines are dropped, and a gap goes only between two kept lines; a lone page, for
    // example, leaves only the removal line and no gaps at all.
    if (line->items.empty()) continue;
    if (!column->items.empty()) column->push(toolkit::gap(8));
    column->push(std::move(line));
  }
  return column;
}

WidgetBox page_tools(const Vantry& root, const ScannedPage& page) {
  const auto& sender = root.sender;
  auto edits = std::make_unique<Row>();
  // While this page is being edited, a note replaces rotate and crop, so no second edit can be
  // sent from here until the first ends.
  if (root.editing_page == page.id) {
    edits->push(text_of_size("Changing this page…", 13));
  } else {
    edits->push(send(sender, "vantry.scan.rotate", "Rotate right", RotatePage{}));
    edits->push(send(sender, "vantry.scan.apply-crop", "Apply crop", ApplyCrop{}));
  }
  auto text = std::make_unique<Row>();
  // A page that needs updating shows the note while recognizing and the button otherwise; a page
  // that needs no update shows neither, even while recognizing.
  if (page.recognizing && page.needs_update) {
    text->push(text_of_size("Updating recognized text…", 13));
  } else if (page.needs_update) {
    text->push(send(sender, "vantry.scan.recognize", "Update recognized text", RecognizePage{}));
  }
  // Copy is offered only when there is recognized text that is not blank.
  if (page.text && !text::is_blank(*page.text)) {
    text->push(send(sender, "vantry.scan.copy-text", "Copy recognized text", CopyText{}));
  }
  std::vector<std::unique_ptr<Row>> lines;
  lines.push_back(std::move(edits));
  lines.push_back(std::move(text));
  return button_lines(std::move(lines));
}

WidgetBox facts_card(const Vantry& root, const ScannedPage& page, std::size_t i, std::size_t n) {
  auto facts = std::make_unique<Column>();
  // i arrives 1-based from build_scan_review, so the first page reads "Page 1 of n".
  facts->push(text_of_size("Page " + std::to_string(i) + " of " + std::to_string(n), 20));
  facts->push(toolkit::gap(6));
  facts->push(text_of_size(is_shown_landscape(page) ? "Landscape page" : "Portrait page", 13));
  facts->push(text_of_size("Reading text as " + page.language, 13));
  facts->push(text_of_size(page.saved ? "Saved in a document" : "Not saved yet", 13));
  if (page.looks_blank) facts->push(text_of_size("Looks blank", 14));
  facts->push(toolkit::gap(14));
  facts->push(text_of_size(page.status, 14));
  if (page.text) {
    // The blank check runs on the shown slice, not on the whole text.
    const std::string_view shown = text::utf8::cut(*page.text, kShownTextLength);
    if (!text::is_blank(shown)) {
      facts->push(toolkit::gap(12));
      facts->push(toolkit::card::surface("Recognized text", text_of_size(std::string(shown), 14)));
    }
  }
  facts->push(toolkit::gap(16));
  facts->push(text_of_size("Page tools", 16));
  facts->push(toolkit::gap(8));
  facts->push(page_tools(root, page));
  return std::make_unique<toolkit::Card>(std::move(facts));
}

// Gray and RGB pass through unchanged, and kRgba8, like any value outside the switch, ends up as
// kRgba8.
toolkit::PixelFormat shown_format(imaging::PixelFormat format) {
  switch (format) {
    case imaging::PixelFormat::kGray8:
      return toolkit::PixelFormat::kGray8;
    case imaging::PixelFormat::kRgb8:
      return toolkit::PixelFormat::kRgb8;
    case imaging::PixelFormat::kRgba8:
      break;
  }
  return toolkit::PixelFormat::kRgba8;
}

WidgetBox pages_card(const Vantry& root, std::size_t i, std::size_t n) {
  const auto& sender = root.sender;
  auto moves = std::make_unique<Row>();
  // Previous and Move earlier need i > 1, Next and Move later need i < n; with one page, both of
  // these rows stay empty and button_lines drops them.
  if (i > 1) moves->push(send(sender, "vantry.scan.previous", "Previous page", PreviousPage{}));
  if (i < n) moves->push(send(sender, "vantry.scan.next", "Next page", NextPage{}));
  auto order = std::make_unique<Row>();
  if (i > 1) {
    order->push(
        send(sender, "vantry.scan.move-earlier", "Move before previous page", MovePageEarlier{}));
  }
  if (i < n) {
    order->push(send(sender, "vantry.scan.move-later", "Move after next page", MovePageLater{}));
  }
  auto removal = std::make_unique<Row>();
  removal->push(send(sender, "vantry.scan.delete-page", "Remove this page", DeletePage{}));
  // The count covers every page in root.pages, not just this one, and the button is hidden while a
  // scan runs.
  const auto blank = static_cast<std::size_t>(std::count_if(
      root.pages.begin(), root.pages.end(), [](const ScannedPage& p) { return p.looks_blank; }));
  if (blank > 0 && !root.scanning) {
    removal->push(send(sender, "vantry.scan.remove-blank",
                       "Remove blank pages (" + std::to_string(blank) + ")", RemoveBlankPages{}));
  }
  auto stack = std::make_unique<Row>();
  // Reversing back sides is offered only for an even count of at least 2 and not during a scan: 6
  // pages qualify, 5 do not.
  if (n >= 2 && n % 2 == 0 && !root.scanning) {
    stack->push(
        send(sender, "vantry.scan.reverse-backs", "Reverse back sides", ReverseBackSides{}));
  }
  std::vector<std::unique_ptr<Row>> lines;
  lines.push_back(std::move(moves));
  lines.push_back(std::move(order));
  lines.push_back(std::move(removal));
  lines.push_back(std::move(stack));
  auto column = std::make_unique<Column>();
  column->push(text_of_size("Page " + std::to_string(i) + " selected · " + std::to_string(n) + " " +
                                (n == 1 ? "page" : "pages") + " total",
                            14));
  column->push(toolkit::gap(10));
  // The page strip shows only when root.pages agrees with the count given and holds more than one
  // page.
  if (root.pages.size() == n && n > 1) {
    column->push(build_page_strip(root));
    column->push(toolkit::gap(10));
  }
  column->push(button_lines(std::move(lines)));
  return toolkit::card::surface("Pages in this document", std::move(column));
}

// The page as large as the window allows beside its facts and the
// document's pages; a window too narrow for both stacks them.
WidgetBox page_and_facts(const Vantry& root, const ScanPageInputs& in, const ScannedPage& page,
                         std::size_t i, std::size_t n) {
  auto editor = std::make_unique<toolkit::ImageCropEditor>(
      page.pixels, page.width, page.height, in.crop_selection, shown_format(page.format));
  editor->id = "vantry.scan.crop-frame";
  editor->quarter_turns = page.quarter_turns;
  auto side = std::make_unique<Column>();
  side->push(facts_card(root, page, i, n));
  side->push(toolkit::gap(12));
  side->push(pages_card(root, i, n));
  auto row = std::make_unique<Row>();
  // The picture gets at least kPictureLeast and can grow to kWideFrame, while the side column
  // stays between 280 and 440 px.
  row->push(sized(std::move(editor), kPictureLeast, kWideFrame));
  row->push(sized(std::move(side), kSideLeast, kSideMost));
  return row;
}

// How small "Save document" makes the file; the choice stays for the
// next save.
WidgetBox file_size_choice(const Vantry& root) {
  // The three sizes are bound to root.file_size_choice, so the pick stays for the next save.
  auto group = std::make_unique<toolkit::ToggleGroup>(
      "vantry.scan.file-size", std::vector<std::string>{"Small", "Standard", "Best quality"},
      root.file_size_choice);
  group->selection_id = "vantry.scan.file-size.select";
  group->label = "File size";
  auto row = std::make_unique<Row>();
  row->push(text_of_size("File size", 14));
  row->push(std::move(group));
  return row;
}

}  // namespace

WidgetBox build_scan_review(const Vantry& root, const ScanPageInputs& in, const ScannedPage& page) {
  const auto& sender = root.sender;
  // page_index becomes 1-based, except that the largest size_t stays as it is instead of wrapping
  // to 0; index 0 shows as "Page 1".
  const std::size_t i =
      in.page_index == std::numeric_limits<std::size_t>::max() ? in.page_index : in.page_index + 1;
  const std::size_t n = in.page_count;
  auto view = std::make_unique<Column>();
  view->push(page_header(sender, "Scanned document", "Review the page before saving it"));
  view->push(toolkit::gap(20));
  if (in.notice) {
    view->push(notice_banner(*in.notice, sender));
    view->push(toolkit::gap(14));
  }
  // A further scan can run during review: its progress card appears here, and Scan another page is
  // left out until it ends.
  if (in.scanning) {
    view->push(build_scan_progress(root));
    view->push(toolkit::gap(14));
  }
  auto saves = std::make_unique<Row>();
  auto save_document = send(sender, "vantry.scan.save-document", "Save document", SaveDocument{});
  save_document->style = toolkit::ButtonStyle::Primary;
  saves->push(std::move(save_document));
  if (!in.scanning) {
    saves->push(send(sender, "vantry.scan.again", "Scan another page", ScanAnother{}));
  }
  view->push(std::move(saves));
  view->push(toolkit::gap(10));
  view->push(file_size_choice(root));
  view->push(toolkit::gap(16));
  view->push(page_and_facts(root, in, page, i, n));
  view->push(toolkit::gap(12));
  auto leave = std::make_unique<Row>();
  leave->push(send(sender, "vantry.scan.save-page", "Export this page", SavePage{}));
  leave->push(send(sender, "vantry.scan.done", "Back to Vantry", ShowDashboard{}));
  view->push(std::move(leave));
  // Scrolling lets the stacked layout of a narrow window stay reachable.
  return std::make_unique<toolkit::Scrollable>(std::move(view));
}

}  // namespace vantry
