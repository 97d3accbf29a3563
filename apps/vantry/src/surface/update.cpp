// The update loop: the only place where results made elsewhere enter the
// state. Each call takes at most one item, in a fixed order, so a flood of
// messages never delays a picker, preview or refresh result.

#include <variant>

#include "model/desktop_notes.h"
#include "surface/live.h"
#include "surface/print_flow.h"
#include "surface/save_flow.h"
#include "surface/vantry.h"
#include "toolkit/desktop_notice.h"

namespace vantry {

namespace {

using toolkit::portal::Cancelled;
using toolkit::portal::Chosen;
using toolkit::portal::PickResult;

// Polls a picker receiver: nothing yet, or its one result (a vanished sender
// counts as a failure).
std::optional<PickResult> poll_picker(toolkit::portal::PickReceiver& receiver) {
  if (auto result = receiver.try_recv()) return result;
  if (receiver.is_closed()) return PickResult{toolkit::portal::PickFailed{"picker went away"}};
  return std::nullopt;
}

void take_save_path(Vantry& root, PickResult result) {
  const bool whole_document = root.save_whole_document;
  root.save_whole_document = false;
  if (auto* chosen = std::get_if<Chosen>(&result)) {
    save_flow::save_to(root, std::move(chosen->path), whole_document);
  } else if (!std::holds_alternative<Cancelled>(result)) {
    root.notice =
        Notice{"Could not open the file picker", "Try saving the scanned page again.", false};
    root.show_scan_page();
  }
}

// A refresh thread that ended without sending learned nothing: every kind
// is unavailable, as when the print system does not answer, so the window
// leaves the loading view and offers to try again.
ServiceSnapshot unanswered_refresh() {
  const std::string why = "the refresh ended without a result";
  return ServiceSnapshot{std::unexpected(why), std::unexpected(why), std::unexpected(why)};
}

// What changed while the user looked at another window goes to the
// desktop's notifications; what they are looking at needs no second word.
// The first snapshot is what the window opens with: nothing in it is news.
void tell_desktop(Vantry& root, const ServiceSnapshot& fresh) {
  if (!root.snapshot) {
    note_low_supplies(fresh, root.told_supplies);
    return;
  }
  const auto notes = desktop_notes(*root.snapshot, fresh, root.told_supplies);
  if (root.window_active) return;
  for (const auto& note : notes) toolkit::desktop::notify(note.title, note.body);
}

// A refresh brings the page on screen up to date where it stands; an
// unchanged answer leaves it untouched. Only the first snapshot moves the
// window on, from the loading view to the dashboard.
void take_snapshot(Vantry& root, ServiceSnapshot snapshot) {
  if (root.snapshot && *root.snapshot == snapshot && root.shown != PageKind::loading) return;
  tell_desktop(root, snapshot);
  root.snapshot = std::move(snapshot);
  root.show_again(false);
}

// Tries the pending sources in order; returns true when one yielded an item.
bool take_one_item(Vantry& root) {
  if (root.document_picker) {
    if (auto result = poll_picker(*root.document_picker)) {
      root.document_picker.reset();
      print_flow::document_picked(root, std::move(*result));
      return true;
    }
  }
  if (root.preview_task) {
    auto delivered = root.preview_task->try_recv();
    if (delivered || root.preview_task->is_closed()) {
      root.preview_task.reset();
      print_flow::preview_arrived(root, std::move(delivered));
      return true;
    }
  }
  if (root.save_picker) {
    if (auto result = poll_picker(*root.save_picker)) {
      root.save_picker.reset();
      take_save_path(root, std::move(*result));
      return true;
    }
  }
  if (root.refresh_task) {
    auto snapshot = root.refresh_task->try_recv();
    if (!snapshot && root.refresh_task->is_closed()) snapshot = unanswered_refresh();
    if (snapshot) {
      root.refresh_task.reset();
      take_snapshot(root, std::move(*snapshot));
      return true;
    }
  }
  if (auto message = root.receiver.try_recv()) {
    handle(root, std::move(*message));
    return true;
  }
  return false;
}

}  // namespace

bool Vantry::update(toolkit::UpdateContext& context, toolkit::UpdateReason reason) {
  // News and keeping current change no page by themselves: they only start
  // a refresh, whose result is an item of its own.
  live::take_news(*this);
  live::keep_current(*this, context);
  if (!take_one_item(*this)) return content->update(context, reason);
  content->sync(context, reason);
  return true;
}

}  // namespace vantry
