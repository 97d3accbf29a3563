#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "messages/notice.h"
#include "messages/print_preview.h"
#include "messages/scanned_page.h"
#include "model/snapshot.h"
#include "operations/runner.h"
#include "printing/service.h"
#include "toolkit/channel.h"
#include "toolkit/local_state.h"
#include "toolkit/portal.h"
#include "toolkit/widget.h"

namespace vantry {

// What the root needs from the outside world: the print system, a way to
// start background jobs, the preview renderer and the check for documents
// locked with a password.
struct Services {
  std::shared_ptr<printing::PrintingService> printing;
  std::shared_ptr<Runner> runner;
  PreviewRenderer render_preview;
  LockCheck document_locked;
};

// The root widget and sole owner of application state. Pages are built from
// these fields and replaced whole; see update.cpp and handler.cpp.
class Vantry final : public toolkit::Widget {
 public:
  // Builds the live root: shows the loading view and starts the first refresh.
  explicit Vantry(Services services);
  // Builds a root around a given state without starting anything, for the
  // preview states and for tests.
  static std::unique_ptr<Vantry> without_refresh(Services services);

  void sync(toolkit::UpdateContext& context, toolkit::UpdateReason reason) override;
  bool update(toolkit::UpdateContext& context, toolkit::UpdateReason reason) override;
  std::vector<toolkit::Widget*> children() override;
  std::vector<std::string> operation_types() const override;
  std::string_view type_name() const override { return "Vantry"; }
  bool needs_idle_sync() const override;
  std::vector<toolkit::Resource> resources() const override;
  toolkit::OperationOutcome handle_resource_operation(int execution_kind,
                                                      std::string_view operation_type,
                                                      std::string_view payload) override;
  bool take_structure_dirty() override;

  // Rebuild operations: each replaces `content` whole.
  void show(toolkit::WidgetBox page);
  void show_dashboard();
  void show_scan_page();
  void show_print_dialog();
  // Starts a refresh, dropping one still pending.
  void start_refresh();

  toolkit::Sender<AppMessage> sender;
  toolkit::Receiver<AppMessage> receiver;
  std::optional<ServiceSnapshot> snapshot;
  std::optional<toolkit::Receiver<ServiceSnapshot>> refresh_task;
  std::optional<toolkit::portal::PickReceiver> document_picker;
  std::optional<toolkit::Receiver<PreviewResult>> preview_task;
  std::optional<toolkit::portal::PickReceiver> save_picker;
  std::vector<ScannedPage> pages;
  std::optional<Notice> notice;
  std::optional<std::string> pending_cancel;
  std::optional<std::filesystem::path> document_path;
  std::optional<std::string> chosen_printer;
  std::optional<std::string> chosen_scanner;
  std::optional<ScannedPage> current_page;
  PrintPreview print_preview = PreviewUnavailable{};
  toolkit::WidgetBox content;
  toolkit::State<double> copies;
  toolkit::State<bool> two_sided;
  toolkit::State<std::size_t> resolution_choice;
  toolkit::State<std::size_t> colour_choice;
  toolkit::State<std::size_t> source_choice;
  toolkit::State<std::size_t> language_choice;
  // "File size" of a saved document: Small, Standard or Best quality.
  toolkit::State<std::size_t> file_size_choice;
  toolkit::State<toolkit::CropSelection> crop_selection;
  std::size_t page_index = 0;
  bool save_whole_document = false;
  bool scanning = false;

  Services services;

 private:
  struct NoRefresh {};
  Vantry(Services services, NoRefresh);
  Vantry(Services services, toolkit::ChannelPair<AppMessage> channel, NoRefresh);
  void create_local_states();
};

// Applies one message to the root: the central action handler.
void handle(Vantry& root, AppMessage message);

}  // namespace vantry
