#pragma once

#include <memory>
#include <optional>
#include <string>

#include "messages/messages.h"
#include "messages/notice.h"
#include "model/derived.h"
#include "model/snapshot.h"
#include "toolkit/channel.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"

// The pieces every page is made of.
namespace vantry::parts {

using toolkit::WidgetBox;

inline constexpr int kWideFrame = 1120;
inline constexpr int kNarrowFrame = 920;

WidgetBox body_text(std::string text);
WidgetBox secondary_text(std::string text);
WidgetBox heading(std::string text, int size);

// A button that sends a copy of the message each time it is pressed.
std::unique_ptr<toolkit::Button> message_button(std::string id, std::string label,
                                                toolkit::Icon icon,
                                                const toolkit::Sender<AppMessage>& sender,
                                                AppMessage message);
// A button that only carries its id.
std::unique_ptr<toolkit::Button> idle_button(std::string id, std::string label,
                                             toolkit::Icon icon = toolkit::Icon::kNone);

// The page's column, scrolling, limited to `width` and centred.
WidgetBox page_frame(WidgetBox column, int width);
// The content limited to `width` and centred, without scrolling.
WidgetBox centred(WidgetBox content, int width);
// The back button "vantry.back", the title and the subtitle.
WidgetBox page_header(const toolkit::Sender<AppMessage>& sender, std::string title,
                      std::string subtitle);
// One row of a long list: a compact card, its title and body on two lines
// at the left and the action (may be null) beside them.
WidgetBox list_row(std::string title, WidgetBox body, WidgetBox action);
// A titled card with a body and an action widget.
WidgetBox section_card(std::string title, WidgetBox body, WidgetBox action);
// "Vantry" with a subtitle, and the two header buttons without messages.
WidgetBox app_header(std::string subtitle);

WidgetBox notice_banner(const Notice& notice);
// The notice with the button of its action, when it offers one.
WidgetBox notice_banner(const Notice& notice, const toolkit::Sender<AppMessage>& sender);
// The card that names kinds that did not arrive; null when all arrived.
WidgetBox unavailable_card(const ServiceSnapshot& snapshot, CaredKinds cared,
                           const toolkit::Sender<AppMessage>& sender);
// A page sketch captioned with its title and "Page {current} of {total}".
WidgetBox page_preview(std::string title, std::uint32_t current, std::uint32_t total);
// A caption "{name}: {level}% remaining" above a bar, in the supply's own
// colour when it has one ("#00ffff"); a small one, for a list row, has a
// secondary caption closer to its bar.
enum class MeterSize { kNormal, kSmall };
WidgetBox supply_meter(const std::string& name, std::uint8_t level,
                       const std::optional<std::string>& colour = std::nullopt,
                       MeterSize size = MeterSize::kNormal);
// The printer's state as a coloured printer icon that names the state.
WidgetBox status_icon(const printing::PrinterQueue& printer, int size);
// The question asked in place before a document is cancelled, naming it,
// with "Keep" and a destructive "Cancel printing".
WidgetBox cancel_question(const toolkit::Sender<AppMessage>& sender, const printing::PrintJob& job);

}  // namespace vantry::parts
