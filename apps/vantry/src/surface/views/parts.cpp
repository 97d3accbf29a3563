/*
 * Builds the shared widgets the pages are made of: text in three styles, buttons that either send
 * an AppMessage or carry only an id, the centred page frame, headers, cards, rows, notice and
 * warning banners, supply meters and printer status icons. Each function returns a newly owned
 * widget tree, and the caller pushes it into its own column. Only unavailable_card returns null,
 * and only when nothing it cares about is missing. Printer health, supply levels and status words
 * come from the model and wording helpers, and here they become tones, bar fractions and
 * accessible labels.
 */
#include "surface/views/parts.h"

#include "model/derived.h"
#include "model/glance.h"
#include "model/wording.h"

namespace vantry::parts {

namespace {

// Ready, printing and paused each get their own tone. Attention, unreachable and any value outside
// the enumeration fall through to kProblem after the switch.
toolkit::Tone health_tone(PrinterHealth health) {
  switch (health) {
    case PrinterHealth::ready:
      return toolkit::Tone::kGood;
    case PrinterHealth::printing:
      return toolkit::Tone::kBusy;
    case PrinterHealth::paused:
      return toolkit::Tone::kWarning;
    case PrinterHealth::attention:
    case PrinterHealth::unreachable:
      break;
  }
  return toolkit::Tone::kProblem;
}

// The first "#rrggbb" of a marker colour; printers list several for a
// multi-colour cartridge ("#00FFFF#FF00FF") and the bar takes the first.
std::string supply_colour(std::string_view reported) {
  // Anything shorter than seven characters, or not starting with '#', gives an empty string, as
  // "#0FF" or "cyan" would. The case of the hex digits is kept as reported.
  if (reported.size() < 7 || reported[0] != '#') return {};
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = reported[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return {};
  }
  return std::string(reported.substr(0, 7));
}

}  // namespace

using toolkit::Column;
using toolkit::Container;
using toolkit::Row;
using toolkit::Text;
using toolkit::TextStyle;

WidgetBox body_text(std::string text) {
  return std::make_unique<Text>(std::move(text), 14, TextStyle::Body);
}

WidgetBox secondary_text(std::string text) {
  return std::make_unique<Text>(std::move(text), 13, TextStyle::Secondary);
}

WidgetBox heading(std::string text, int size) {
  return std::make_unique<Text>(std::move(text), size, TextStyle::Heading);
}

std::unique_ptr<toolkit::Button> message_button(std::string id, std::string label,
                                                toolkit::Icon icon,
                                                const toolkit::Sender<AppMessage>& sender,
                                                AppMessage message) {
  auto button = idle_button(std::move(id), std::move(label), icon);
  // The message is moved into the lambda, so the argument is consumed. Each press then sends a
  // copy of the message held there, through the lambda's copy of the sender.
  button->on_action([sender, message = std::move(message)] { sender.send(message); });
  return button;
}

std::unique_ptr<toolkit::Button> idle_button(std::string id, std::string label,
                                             toolkit::Icon icon) {
  auto button = std::make_unique<toolkit::Button>(std::move(id), std::move(label));
  button->icon = icon;
  return button;
}

WidgetBox page_frame(WidgetBox column, int width) {
  // The column is made scrollable first and centred second, so the width limit applies to the
  // scrolling area.
  return centred(std::make_unique<toolkit::Scrollable>(std::move(column)), width);
}

WidgetBox centred(WidgetBox content, int width) {
  auto limited = std::make_unique<Container>(std::move(content));
  limited->max_width = width;
  auto row = std::make_unique<Row>();
  // Spacing 0 means the row adds no gaps of its own; the centring rests on the spacers placed on
  // each side of the limited container.
  row->spacing = 0;
  row->push(std::make_unique<toolkit::Spacer>());
  row->push(std::move(limited));
  row->push(std::make_unique<toolkit::Spacer>());
  return row;
}

WidgetBox page_header(const toolkit::Sender<AppMessage>& sender, std::string title,
                      std::string subtitle) {
  auto column = std::make_unique<Column>();
  auto back =
      message_button("vantry.back", "Vantry", toolkit::Icon::kBack, sender, ShowDashboard{});
  // The back button sends ShowDashboard and is drawn as a text button. It is labelled with the app
  // name, not with the page it leaves.
  back->style = toolkit::ButtonStyle::Text;
  column->push(std::move(back));
  column->push(toolkit::gap(14));
  column->push(heading(std::move(title), 28));
  column->push(secondary_text(std::move(subtitle)));
  return column;
}

WidgetBox list_row(std::string title, WidgetBox body, WidgetBox action) {
  auto card = std::make_unique<toolkit::Card>(std::move(body));
  card->title = std::move(title);
  card->action = std::move(action);
  card->compact = true;
  return card;
}

WidgetBox section_card(std::string title, WidgetBox body, WidgetBox action) {
  auto column = std::make_unique<Column>();
  column->push(heading(std::move(title), 18));
  column->push(toolkit::gap(14));
  column->push(std::move(body));
  column->push(toolkit::gap(16));
  column->push(std::move(action));
  return std::make_unique<toolkit::Card>(std::move(column));
}

WidgetBox app_header(std::string subtitle) {
  auto names = std::make_unique<Column>();
  names->push(heading("Vantry", 28));
  names->push(secondary_text(std::move(subtitle)));
  auto first = std::make_unique<Container>(std::move(names));
  first->size = 220;

  auto actions = std::make_unique<Row>();
  actions->push(idle_button("vantry.add", "Add printer"));
  auto print = idle_button("vantry.print", "Print a document");
  print->style = toolkit::ButtonStyle::Primary;
  actions->push(std::move(print));
  auto second = std::make_unique<Container>(std::move(actions));
  second->size = 300;

  auto row = std::make_unique<Row>();
  row->push(std::move(first));
  row->push(std::move(second));
  return row;
}

WidgetBox notice_banner(const Notice& notice) {
  return std::make_unique<toolkit::Banner>(
      notice.success ? toolkit::BannerKind::kSuccess : toolkit::BannerKind::kProblem, notice.title,
      notice.detail, toolkit::Theme::dark());
}

WidgetBox notice_banner(const Notice& notice, const toolkit::Sender<AppMessage>& sender) {
  if (!notice.action) return notice_banner(notice);
  auto column = std::make_unique<toolkit::Column>();
  column->push(notice_banner(notice));
  column->push(toolkit::gap(8));
  // The button's id, label and message all come from the notice's action; the message is passed by
  // value, so the button holds a copy of it.
  column->push(message_button(notice.action->id, notice.action->label, toolkit::Icon::kNone, sender,
                              notice.action->message));
  return column;
}

WidgetBox unavailable_card(const ServiceSnapshot& snapshot, CaredKinds cared,
                           const toolkit::Sender<AppMessage>& sender) {
  const auto kinds = unavailable_kinds(snapshot, cared);
  // Returns null rather than an empty card when every cared kind arrived. Callers such as the
  // history page test the result before pushing it.
  if (kinds.empty()) return nullptr;
  // The title and the detail are both worded from the same list of missing kinds. Try again sends
  // Refresh under the fixed id "vantry.service.retry".
  return toolkit::card::surface(wording::unavailable_title(kinds),
                                body_text(wording::unavailable_detail(kinds)),
                                message_button("vantry.service.retry", "Try again",
                                               toolkit::Icon::kRefresh, sender, Refresh{}));
}

WidgetBox page_preview(std::string title, std::uint32_t current, std::uint32_t total) {
  auto preview = std::make_unique<toolkit::PagePreview>();
  preview->title = std::move(title);
  preview->current = current;
  preview->total = total;
  return preview;
}

WidgetBox supply_meter(const std::string& name, std::uint8_t level,
                       const std::optional<std::string>& colour, MeterSize size) {
  // Levels above 100 are clamped before use: 130 gives a caption of 100%, a full bar of 1.0 and
  // "100% remaining", while 45 gives a bar of 0.45.
  const std::uint8_t shown = level > 100 ? 100 : level;
  auto column = std::make_unique<Column>();
  const bool small = size == MeterSize::kSmall;
  auto caption = wording::meter_caption(name, shown);
  column->push(small ? secondary_text(std::move(caption)) : body_text(std::move(caption)));
  column->push(toolkit::gap(small ? 4 : 6));
  auto bar = std::make_unique<toolkit::ProgressBar>(static_cast<double>(shown) / 100.0);
  bar->accessible_label = wording::meter_label(name);
  bar->accessible_value = std::to_string(shown) + "% remaining";
  // With no colour, the bar is left as it was made; with a malformed colour, it gets the empty
  // string that supply_colour returns.
  if (colour) bar->colour = supply_colour(*colour);
  column->push(std::move(bar));
  return column;
}

WidgetBox status_icon(const printing::PrinterQueue& printer, int size) {
  // The tone comes from printer_health through health_tone, and the accessible label comes from
  // printer_status, so the colour and the spoken state are derived separately.
  auto icon = std::make_unique<toolkit::IconWidget>(toolkit::Icon::kPrinter, size,
                                                    health_tone(printer_health(printer)));
  icon->accessible_label = wording::printer_status(printer);
  return icon;
}

WidgetBox cancel_question(const toolkit::Sender<AppMessage>& sender,
                          const printing::PrintJob& job) {
  auto buttons = std::make_unique<Row>();
  auto keep =
      message_button("vantry.job.keep", "Keep", toolkit::Icon::kNone, sender, KeepJob{job.id});
  buttons->push(std::move(keep));
  auto cancel = message_button("vantry.job.cancel", "Cancel printing", toolkit::Icon::kNone, sender,
                               CancelJob{job.id});
  // Keep sends KeepJob and Cancel printing sends CancelJob, both for this job's id; the two
  // control ids are the same for every job.
  cancel->style = toolkit::ButtonStyle::Destructive;
  buttons->push(std::move(cancel));

  auto column = std::make_unique<Column>();
  column->push(std::make_unique<toolkit::Banner>(
      toolkit::BannerKind::kWarning, "Cancel printing “" + document_title(job) + "”?",
      "It will be removed from the printer. This cannot be undone.", toolkit::Theme::dark()));
  column->push(toolkit::gap(10));
  column->push(std::move(buttons));
  return column;
}

}  // namespace vantry::parts
