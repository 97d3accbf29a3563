#include "surface/print_flow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "model/derived.h"
#include "model/print_choices.h"
#include "operations/file_identity.h"
#include "operations/operation.h"
#include "operations/print_memory.h"
#include "operations/print_notices.h"
#include "printing/page_ranges.h"
#include "surface/vantry.h"
#include "text/utf8.h"

namespace vantry::print_flow {

namespace {

using toolkit::portal::Cancelled;
using toolkit::portal::Chosen;

std::optional<std::string> preferred_or_first_printer(
    const std::optional<ServiceSnapshot>& snapshot) {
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

// The file is looked at before the picture is made, so a change while it
// is drawn leaves the picture's record of it behind and printing checks the
// file again.
PreviewResult preview_of(const PreviewRenderer& render, const std::filesystem::path& path) {
  auto before = identify_file(path);
  auto result = render_preview(render, path);
  if (auto* ready = std::get_if<PreviewReady>(&result)) ready->file = std::move(before);
  return result;
}

void start_preview(Vantry& root, const std::filesystem::path& path) {
  auto [preview_sender, preview_receiver] = toolkit::one_result_channel<PreviewResult>();
  root.print_preview = PreviewPreparing{};
  root.preview_task = std::move(preview_receiver);
  const bool started =
      root.services.runner && root.services.runner->start(Lane::kOwnThread, "orva-print-preview",
                                                          [sender = std::move(preview_sender), path,
                                                           render = root.services.render_preview] {
                                                            sender.send(preview_of(render, path));
                                                          });
  if (!started) {
    root.print_preview = PreviewUnavailable{};
    root.preview_task.reset();
  }
}

void forget_preview(Vantry& root) {
  root.print_preview = PreviewUnavailable{};
  root.preview_task.reset();
}

// Reads what the printer offers and what was chosen for it last time,
// beside the interface thread; the page fills in when the answer comes.
void ask_options(Vantry& root) {
  root.printer_offer = OptionsUnknown{};
  if (!root.chosen_printer || !root.services.runner || !root.services.printing) return;
  root.printer_offer = OptionsLoading{};
  const bool started = root.services.runner->start(
      Lane::kPrintSystem, "orva-printer-options",
      [sender = root.sender, service = root.services.printing, queue = *root.chosen_printer,
       memory = root.services.print_memory] {
        PrinterOptionsArrived arrived{queue, std::nullopt, std::nullopt, false};
        try {
          if (auto options = service->printer_options(queue)) arrived.options = std::move(*options);
        } catch (const std::exception&) {
          // A print system that fails this way offers what any printer takes.
        }
        if (memory) {
          auto kept = read_print_memory(*memory, queue);
          if (kept) arrived.remembered = std::move(*kept);
          arrived.memory_damaged = !kept && kept.error() == PrintMemoryFault::kDamaged;
        }
        sender.send(std::move(arrived));
      });
  if (!started) root.printer_offer = OptionsUnknown{};
}

// Keeps the choices of a job for its printer, beside the interface thread.
void remember_choices(Vantry& root, const std::string& queue,
                      const print_choices::Choices& chosen) {
  if (!root.services.print_memory || !root.services.runner) return;
  if (!std::holds_alternative<printing::PrinterOptions>(root.printer_offer)) return;
  (void)root.services.runner->start(
      Lane::kOwnThread, "orva-keep-print-choices",
      [file = *root.services.print_memory, queue, kept = print_choices::remembered_from(chosen)] {
        write_print_memory(file, queue, kept);
      });
}

void reset_choices(Vantry& root) {
  root.copies->set(1.0);
  root.two_sided->set(false);
  root.print_choice_states.pages->set(std::string{});
}

}  // namespace

void choose_document(Vantry& root) {
  if (root.document_picker) return;
  reset_choices(root);
  forget_preview(root);
  auto filter = toolkit::portal::FileFilter::make("Documents and images");
  filter.mimetype("application/pdf")
      .mimetype("image/png")
      .mimetype("image/jpeg")
      .mimetype("text/plain");
  root.document_picker = toolkit::portal::PickRequest::open("Choose a document to print", "Choose")
                             .thread_name("vantry-document-picker")
                             .filter(std::move(filter))
                             .all_files()
                             .send();
}

void document_picked(Vantry& root, toolkit::portal::PickResult result) {
  if (auto* chosen = std::get_if<Chosen>(&result)) {
    root.document_path = chosen->path;
    root.chosen_printer = preferred_or_first_printer(root.snapshot);
    ask_options(root);
    start_preview(root, chosen->path);
    root.show_print_dialog();
  } else if (!std::holds_alternative<Cancelled>(result)) {
    root.notice = Notice{"Could not open the file picker",
                         "Try again, or print from the document's app.", false};
    root.show_dashboard();
  }
}

void preview_arrived(Vantry& root, std::optional<PreviewResult> delivered) {
  if (delivered && std::holds_alternative<PreviewReady>(*delivered)) {
    root.print_preview = std::get<PreviewReady>(*delivered);
  } else if (delivered && std::get<PreviewUnavailable>(*delivered).password_protected) {
    root.print_preview = PreviewLocked{};
  } else {
    root.print_preview = PreviewUnavailable{};
  }
  root.show_print_dialog();
}

void choose_printer(Vantry& root, std::string queue) {
  root.chosen_printer = std::move(queue);
  ask_options(root);
  root.show_print_dialog();
}

void options_arrived(Vantry& root, PrinterOptionsArrived arrived) {
  // An answer for a printer no longer chosen, or one already taken in.
  if (root.chosen_printer != arrived.queue ||
      !std::holds_alternative<OptionsLoading>(root.printer_offer))
    return;
  if (arrived.options) {
    const auto chosen = print_choices::initial_choices(*arrived.options, arrived.remembered);
    root.print_choice_states.write(chosen);
    root.two_sided->set(chosen.two_sided);
    root.printer_offer = std::move(*arrived.options);
  } else {
    root.printer_offer = OptionsUnknown{};
  }
  if (arrived.memory_damaged) root.print_memory_damaged = true;
  if (root.shown == PageKind::print_dialog) root.show_print_dialog();
}

void choice_changed(Vantry& root) {
  if (root.shown == PageKind::print_dialog) root.show_print_dialog();
}

std::uint32_t known_page_count(const PrintPreview& preview) {
  const auto* ready = std::get_if<PreviewReady>(&preview);
  return ready ? ready->pages : 0;
}

std::uint16_t copies_from(double value) {
  if (std::isnan(value)) return 1;
  const double limited = std::clamp(value, 1.0, 99.0);
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<std::uint16_t>(std::nearbyint(limited));
}

std::string document_name(const std::filesystem::path& path) {
  const auto name = path.filename().string();
  if (name.empty() || !text::utf8::is_valid(name)) return "Document";
  return name;
}

void submit(Vantry& root) {
  // A document known to need a password is never sent: the print system
  // would take it and stop the job.
  if (std::holds_alternative<PreviewLocked>(root.print_preview)) return;
  if (!root.document_path || !root.chosen_printer) return;
  // Pages that cannot be read keep the document here, with the reason
  // beside the field.
  const auto& offer = root.printer_offer;
  const auto* printer = std::get_if<printing::PrinterOptions>(&offer);
  std::vector<printing::PageRange> pages;
  if (printer && printer->page_ranges) {
    auto read = printing::parse_page_ranges(root.print_choice_states.pages->get(),
                                            known_page_count(root.print_preview));
    if (!read) {
      root.show_print_dialog();
      return;
    }
    pages = std::move(*read);
  }
  // A document the preview opened needs no second look while it is the
  // same file: asking the helper again costs a process start per print.
  std::optional<FileIdentity> opened_freely;
  if (const auto* ready = std::get_if<PreviewReady>(&root.print_preview))
    opened_freely = ready->file;
  auto path = std::exchange(root.document_path, std::nullopt);
  auto queue = std::exchange(root.chosen_printer, std::nullopt);
  if (!path || !queue) return;
  forget_preview(root);
  if (!root.services.runner || !root.services.printing) return;
  const auto copies = copies_from(root.copies->get());
  const auto chosen = root.print_choice_states.read(root.two_sided->get());
  auto options = print_choices::job_options(offer, chosen, copies, std::move(pages));
  remember_choices(root, *queue, chosen);
  auto outcomes = notices::print_outcomes(document_name(*path), printer_display_name(*queue));
  Notice not_started = outcomes.not_sent;
  // The lock is checked here when the preview has not said (Print may be
  // pressed before it has) or the file changed since it did.
  start_operation(
      *root.services.runner, root.sender, "orva-print-document",
      [service = root.services.printing, locked = root.services.document_locked, queue = *queue,
       path = *path, options = std::move(options), outcomes = std::move(outcomes),
       opened_freely = std::move(opened_freely)] {
        if (locked && !unchanged_since(path, opened_freely) && locked(path)) return outcomes.locked;
        return notices::print_notice(outcomes, service->print_document(queue, path, options));
      },
      std::move(not_started));
}

void cancel(Vantry& root) {
  root.document_path.reset();
  root.chosen_printer.reset();
  root.printer_offer = OptionsUnknown{};
  forget_preview(root);
  reset_choices(root);
  root.show_dashboard();
}

}  // namespace vantry::print_flow
