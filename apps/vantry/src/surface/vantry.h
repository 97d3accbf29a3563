#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "messages/messages.h"
#include "messages/notice.h"
#include "messages/print_preview.h"
#include "messages/scanned_page.h"
#include "model/desktop_notes.h"
#include "model/snapshot.h"
#include "operations/document_services.h"
#include "operations/refresh_thread.h"
#include "operations/runner.h"
#include "pdf/image_encoding.h"
#include "printing/service.h"
#include "scanning/scan_choices.h"
#include "scanning/session_keeper.h"
#include "surface/login_flow.h"
#include "surface/print_choice_states.h"
#include "toolkit/channel.h"
#include "toolkit/local_state.h"
#include "toolkit/portal.h"
#include "toolkit/text_entry.h"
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
  // Whether the window keeps its snapshot current by itself while it can be
  // seen (surface/live.h); off where a test drives every refresh.
  bool keep_current = false;
  // Where unsaved pages are kept against a crash; none in previews and in
  // tests that do not look at it.
  std::shared_ptr<scanning::SessionKeeper> session = nullptr;
  // Where the scan page's choices are kept between runs; none in previews.
  std::optional<std::filesystem::path> scan_memory = std::nullopt;
  // Where the print page's choices are kept for each printer; none in
  // previews.
  std::optional<std::filesystem::path> print_memory = std::nullopt;
  // Asks the text recognition engine which languages it reads, by code and
  // name; empty when it cannot say. None in previews and in tests that
  // offer the four default languages.
  std::function<std::vector<LanguageOption>()> read_languages = nullptr;
};

// Which page is on screen. A refresh or a finished operation brings that
// page up to date where it stands instead of replacing it with another.
enum class PageKind {
  loading,
  welcome,
  dashboard,
  queue,
  printer,
  history,
  diagnostics,
  find_printers,
  print_dialog,
  scan,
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
  // The question on show, or the kind of page (and the printer's name on a
  // printer page).
  std::string page_id() const override;
  std::vector<toolkit::Resource> resources() const override;
  toolkit::OperationOutcome handle_resource_operation(int execution_kind,
                                                      std::string_view operation_type,
                                                      std::string_view payload) override;
  bool take_structure_dirty() override;
  bool may_close() override;
  bool wants_to_close() const override { return quit_confirmed; }

  // Rebuild operations: each replaces `content` whole. Showing another kind
  // of page withdraws a cancel question left open on the one before.
  // A page of no kind (the close question) covers the one shown, whose kind
  // stays, so that the answer can return to it.
  void show(toolkit::WidgetBox page);
  void show(toolkit::WidgetBox page, PageKind kind);
  // Whether the scan page or the dashboard is on show and not covered by the
  // close question, for results that arrive in the background.
  bool showing_scan() const;
  bool showing_dashboard() const;
  void show_dashboard();
  void show_queue();
  void show_history();
  void show_diagnostics();
  void show_find_printers();
  // Opens the printer page for the queue; false when the snapshot does not
  // list it.
  bool show_printer(const std::string& name);
  // Builds the page on screen again from the current state, where it
  // stands; a page that cannot be built any more gives way to the
  // dashboard, and the loading view gives way to it. Pages with their own
  // unsaved choices (printing, scanning) are left alone unless `all` is set.
  void show_again(bool all = true);
  void show_scan_page();
  void show_print_dialog();
  void show_login_question();
  // Starts a refresh, dropping one still pending. Without `with_scanners`
  // the scanners of the current snapshot are kept instead of searched.
  void start_refresh(bool with_scanners = true);

  toolkit::Sender<AppMessage> sender;
  toolkit::Receiver<AppMessage> receiver;
  std::optional<ServiceSnapshot> snapshot;
  std::optional<toolkit::Receiver<ServiceSnapshot>> refresh_task;
  // The question "anything new?" to the print system, while one is asked.
  std::optional<toolkit::Receiver<ChangeNews>> watch_task;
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
  // What the chosen printer offers, and the page's other choices for it.
  PrinterOffer printer_offer = OptionsUnknown{};
  PrintChoiceStates print_choice_states;
  // The remembered print choices could not be read: said once on the page.
  bool print_memory_damaged = false;
  toolkit::State<std::size_t> resolution_choice;
  toolkit::State<std::size_t> colour_choice;
  toolkit::State<std::size_t> source_choice;
  // "File size" of a saved document: Small, Standard or Best quality.
  toolkit::State<std::size_t> file_size_choice;
  toolkit::State<toolkit::CropSelection> crop_selection;
  std::size_t page_index = 0;
  bool save_whole_document = false;
  bool scanning = false;
  PageKind shown = PageKind::loading;
  // Keeping current (surface/live.cpp): the toolkit's clock at the latest
  // update, in seconds, and when things were last asked and read.
  double clock = 0.0;
  bool window_active = true;
  double next_watch_at = 0.0;
  double refreshed_at = 0.0;
  double scanners_read_at = 0.0;
  // Whether the print system answers "anything new?"; until it fails, yes.
  bool news_works = true;
  // Low supplies the desktop was already told about.
  ToldSupplies told_supplies;
  std::string shown_printer;
  // Whether the dashboard lists every printer: a site's print server has
  // hundreds, and the first few (those needing someone first) fill a screen.
  bool all_printers = false;
  // The last search for printers: nothing while one runs.
  std::optional<std::variant<std::vector<printing::DiscoveredPrinter>, std::string>> discovery;

  // The document: ids for new pages, pages an earlier run left unsaved
  // (until the user recovers or discards them) and the questions asked.
  std::uint64_t next_page_id = 1;
  std::vector<std::uint64_t> unrecovered_ids;
  bool recovering = false;
  bool asking_new_document = false;
  bool asking_to_quit = false;
  bool quit_confirmed = false;
  toolkit::WidgetBox before_question;

  // The scanner chosen in an earlier run, and whether its record was
  // unreadable (said once, on the scan page).
  std::optional<std::string> remembered_scanner;
  bool scan_memory_damaged = false;
  // The "File size" the last document was saved with, kept with the scan
  // choices between runs.
  pdf::Quality file_size = pdf::Quality::kStandard;
  // What each scanner offers once it said (the default offer until then),
  // and the scanners being asked.
  std::map<std::string, scanning::ScanOffer> scanner_offers;
  std::set<std::string> describing;
  // The values chosen for each scanner, and those chosen last for any.
  std::map<std::string, scanning::ScanValues> scanner_values;
  scanning::ScanValues last_values;
  // The languages the engine reads (four until it said) and those chosen,
  // by engine code in the order chosen.
  std::vector<LanguageOption> offered_languages = scanning::default_languages();
  std::vector<std::string> scan_languages{"eng"};

  // The scan run: how far its current sheet is, and its stop flag.
  std::optional<ScanProgress> scan_progress;
  std::shared_ptr<std::atomic<bool>> scan_cancel;
  bool cancelling_scan = false;
  std::size_t pages_before_scan = 0;
  // Pages whose text is read after they arrived, first come first served,
  // at most one per core.
  std::vector<std::uint64_t> recognition_queue;
  std::size_t recognitions_running = 0;
  // The page removed last and where it was, until the next removal.
  std::optional<std::pair<std::size_t, ScannedPage>> removed_page;
  // The page being turned or cropped beside the interface thread.
  std::optional<std::uint64_t> editing_page;

  // The question for an account the print system asked for, while it is
  // open; it stands in for the page until answered (login_flow.h).
  std::optional<LoginQuestion> login;
  toolkit::State<toolkit::EnteredText> login_user;
  toolkit::State<toolkit::EnteredText> login_password;
  // The login for the operation being repeated, between the answer and
  // the operation's start.
  std::shared_ptr<const printing::Login> next_login;
  // Set while an automation request is handled: its operations never ask
  // for a password.
  bool automating = false;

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
