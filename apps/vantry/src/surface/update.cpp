// The update loop: the only place where results made elsewhere enter the
// state. Each call takes at most one item, in a fixed order, so a flood of
// messages never delays a picker, preview or refresh result.

#include <exception>
#include <variant>

#include "surface/vantry.h"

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

std::optional<std::string> preferred_or_first_printer(const std::optional<ServiceSnapshot>& snapshot) {
  if (!snapshot || !snapshot->printers || snapshot->printers->empty()) return std::nullopt;
  for (const auto& printer : *snapshot->printers) {
    if (printer.is_default) return printer.name;
  }
  return snapshot->printers->front().name;
}

// Renders the picture on "orva-print-preview"; a renderer that throws, or
// none at all, gives no picture.
PreviewResult render_preview(const PreviewRenderer& render, const std::filesystem::path& path) {
  if (!render) return PreviewUnavailable{};
  try {
    return render(path);
  } catch (const std::exception&) {
    return PreviewUnavailable{};
  }
}

void start_preview(Vantry& root, const std::filesystem::path& path) {
  auto [preview_sender, preview_receiver] = toolkit::one_result_channel<PreviewResult>();
  root.print_preview = PreviewPreparing{};
  root.preview_task = std::move(preview_receiver);
  const bool started = root.services.runner &&
                       root.services.runner->start(
                           "orva-print-preview", [sender = std::move(preview_sender), path,
                                                  render = root.services.render_preview] {
                             sender.send(render_preview(render, path));
                           });
  if (!started) {
    root.print_preview = PreviewUnavailable{};
    root.preview_task.reset();
  }
}

void take_document(Vantry& root, PickResult result) {
  if (auto* chosen = std::get_if<Chosen>(&result)) {
    root.document_path = chosen->path;
    root.chosen_printer = preferred_or_first_printer(root.snapshot);
    start_preview(root, chosen->path);
    root.show_print_dialog();
  } else if (!std::holds_alternative<Cancelled>(result)) {
    root.notice = Notice{"Could not open the file picker", "Try again, or print from the document's app.", false};
    root.show_dashboard();
  }
}

void take_preview(Vantry& root, std::optional<PreviewResult> delivered) {
  if (delivered && std::holds_alternative<PreviewReady>(*delivered)) {
    root.print_preview = std::get<PreviewReady>(*delivered);
  } else {
    root.print_preview = PreviewUnavailable{};
  }
  root.show_print_dialog();
}

void take_save_path(Vantry& root, PickResult result) {
  const bool whole_document = root.save_whole_document;
  root.save_whole_document = false;
  if (std::holds_alternative<Chosen>(result)) {
    // Saving scanned pages arrives with the scanning work.
    (void)whole_document;
  } else if (!std::holds_alternative<Cancelled>(result)) {
    root.notice = Notice{"Could not open the file picker", "Try saving the scanned page again.", false};
    root.show_scan_page();
  }
}

// Tries the pending sources in order; returns true when one yielded an item.
bool take_one_item(Vantry& root) {
  if (root.document_picker) {
    if (auto result = poll_picker(*root.document_picker)) {
      root.document_picker.reset();
      take_document(root, std::move(*result));
      return true;
    }
  }
  if (root.preview_task) {
    auto delivered = root.preview_task->try_recv();
    if (delivered || root.preview_task->is_closed()) {
      root.preview_task.reset();
      take_preview(root, std::move(delivered));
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
    if (auto snapshot = root.refresh_task->try_recv()) {
      root.refresh_task.reset();
      root.snapshot = std::move(*snapshot);
      root.show_dashboard();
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
  if (!take_one_item(*this)) return content->update(context, reason);
  content->sync(context, reason);
  return true;
}

}  // namespace vantry
