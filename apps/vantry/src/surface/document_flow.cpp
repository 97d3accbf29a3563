/*
 * Keeps the document's unsaved pages mirrored in the session folder and handles recovering them,
 * discarding them, starting a new document and quitting. Every change to which pages are unsaved
 * ends in keep_order, which sends the session keeper the ids still unsaved, those of an earlier
 * run waiting to be recovered first; the pages themselves go through keep_page. At start the ids
 * the folder lists become unrecovered_ids, and next_page_id is raised past them so new pages never
 * reuse one. Quitting flushes the keeper so the folder matches the document before the process
 * ends.
 */
#include "surface/document_flow.h"

#include <algorithm>
#include <utility>

#include "operations/operation.h"
#include "scanning/session_files.h"
#include "surface/vantry.h"
#include "surface/views/scan_page.h"

namespace vantry::document_flow {

namespace {

// Counts only pages in root.pages with saved false; the new-document and quit questions ask only
// about these, not about pages still waiting to be recovered.
std::size_t unsaved_in_document(const Vantry& root) {
  return static_cast<std::size_t>(std::count_if(
      root.pages.begin(), root.pages.end(), [](const ScannedPage& page) { return !page.saved; }));
}

// Returns to the first page of the review, or to the setup view when no pages remain; the crop
// selection belonged to the page shown before, so it is cleared.
void show_first_page(Vantry& root) {
  root.page_index = 0;
  if (root.pages.empty()) {
    root.current_page.reset();
  } else {
    root.current_page = root.pages.front();
  }
  root.crop_selection->set(toolkit::CropSelection{});
  root.show_scan_page();
}

std::string pages_phrase(std::size_t n) {
  // For example 1 gives "1 scanned page" and 3 gives "3 scanned pages".
  return std::to_string(n) + (n == 1 ? " scanned page" : " scanned pages");
}

}  // namespace

std::size_t unsaved_count(const Vantry& root) {
  return unsaved_in_document(root) + root.unrecovered_ids.size();
}

void keep_page(Vantry& root, const ScannedPage& page, bool record_only) {
  if (root.services.session && !page.saved) root.services.session->keep_page(page, record_only);
}

void keep_order(Vantry& root) {
  if (!root.services.session) return;
  // Unrecovered ids go first, so a crash before recovery still finds them listed; with nothing
  // unsaved and nothing waiting the list is empty and the keeper empties the folder.
  std::vector<std::uint64_t> ids = root.unrecovered_ids;
  for (const auto& page : root.pages) {
    if (!page.saved) ids.push_back(page.id);
  }
  root.services.session->keep_order(std::move(ids));
}

// Ids grow by one per page from next_page_id, which look_for_kept_pages has already raised above
// every kept id.
void name_page(Vantry& root, ScannedPage& page) { page.id = root.next_page_id++; }

void look_for_kept_pages(Vantry& root) {
  if (!root.services.session) return;
  root.unrecovered_ids = scanning::read_order(root.services.session->folder());
  // For example kept ids 4, 9 and 7 leave next_page_id at 10 or more.
  for (auto id : root.unrecovered_ids) root.next_page_id = std::max(root.next_page_id, id + 1);
}

void recover(Vantry& root) {
  // Nothing to recover, or a second press while a read is running, does nothing.
  if (root.unrecovered_ids.empty() || root.recovering || !root.services.session ||
      !root.services.runner) {
    return;
  }
  root.recovering = true;
  start_reporting(
      root.services.runner, root.sender, Lane::kOwnThread, "orva-recover-pages",
      [folder = root.services.session->folder(), ids = root.unrecovered_ids] {
        auto read = scanning::read_pages(folder, ids);
        return PagesRecovered{std::move(read.pages), read.unreadable};
      },
      PagesRecovered{{}, root.unrecovered_ids.size()});
  root.show_dashboard();
}

void recovered(Vantry& root, PagesRecovered message) {
  root.recovering = false;
  root.unrecovered_ids.clear();
  const std::size_t found = message.pages.size();
  // They were scanned before anything in this run.
  root.pages.insert(root.pages.begin(), std::make_move_iterator(message.pages.begin()),
                    std::make_move_iterator(message.pages.end()));
  // With unrecovered_ids cleared, the order now lists the recovered pages with this run's, and the
  // files of unreadable ids are removed.
  keep_order(root);
  if (message.unreadable > 0) {
    root.notice = Notice{
        "Recovered " + pages_phrase(found),
        std::to_string(message.unreadable) + (message.unreadable == 1 ? " page" : " pages") +
            " could not be read and " + (message.unreadable == 1 ? "is" : "are") + " missing.",
        false};
  } else {
    root.notice = Notice{"Recovered " + pages_phrase(found),
                         "They are back in the document in their order, with their text.", true};
  }
  root.asking_new_document = false;
  show_first_page(root);
}

void discard_recovered(Vantry& root) {
  // Dropping the ids and rewriting the order removes their files from the folder.
  root.unrecovered_ids.clear();
  keep_order(root);
  root.show_dashboard();
}

void review(Vantry& root) {
  root.asking_new_document = false;
  if (root.pages.empty()) return root.show_scan_page();
  // Clamps the index after deletions; for example index 5 with 3 pages shows index 2.
  root.page_index = std::min(root.page_index, root.pages.size() - 1);
  root.current_page = root.pages[root.page_index];
  root.notice.reset();
  root.show_scan_page();
}

void start_new(Vantry& root, bool confirmed) {
  // A scan belongs to the document it was started for.
  if (root.scanning) return;
  // Passing confirmed true skips the question.
  if (!confirmed && unsaved_in_document(root) > 0) {
    root.asking_new_document = true;
    root.show_scan_page();
    return;
  }
  root.asking_new_document = false;
  root.pages.clear();
  root.recognition_queue.clear();
  root.current_page.reset();
  root.page_index = 0;
  root.notice.reset();
  // With no pages left, the order lists only unrecovered ids, so this document's page files are
  // removed.
  keep_order(root);
  root.show_scan_page();
}

void quit_requested(Vantry& root) {
  if (root.asking_to_quit || root.quit_confirmed) return;
  root.asking_to_quit = true;
  // The shown page is kept so stay can put it back when it is neither the scan page nor the
  // dashboard.
  root.before_question = std::move(root.content);
  root.show(build_quit_question(root, unsaved_in_document(root), root.scanning));
}

void quit_discarding(Vantry& root) {
  // Sets the running scan's cancel flag before the pages are emptied.
  if (root.scan_cancel) root.scan_cancel->store(true);
  root.pages.clear();
  root.current_page.reset();
  keep_order(root);
  // The window closes next; the folder must be empty before the process
  // ends, or the next start would offer these pages again.
  if (root.services.session) root.services.session->flush();
  root.quit_confirmed = true;
}

void stay(Vantry& root) {
  if (!root.asking_to_quit) return;
  root.asking_to_quit = false;
  // Built afresh where that page can be: pages may have arrived meanwhile.
  if (root.shown == PageKind::scan) {
    root.show_scan_page();
  } else if (root.shown == PageKind::dashboard) {
    root.show_dashboard();
  } else if (root.before_question) {
    root.show(std::move(root.before_question));
  }
  root.before_question.reset();
}

void saved(Vantry& root, DocumentSaved message) {
  if (message.outcome.success) {
    for (const auto& version : message.pages) {
      for (auto& page : root.pages) {
        // A page edited while the file was written is not the page saved.
        if (page.id == version.id && page.pixels == version.pixels) page.saved = true;
      }
      if (root.current_page && root.current_page->id == version.id &&
          root.current_page->pixels == version.pixels) {
        root.current_page->saved = true;
      }
    }
    keep_order(root);
  }
  // Decided before handle shows the outcome: the quit question counts as answered only when this
  // save left no unsaved page in the document.
  const bool answered_question = root.asking_to_quit && unsaved_in_document(root) == 0;
  handle(root, AppMessage{std::move(message.outcome)});
  if (answered_question) {
    // As in quit_discarding, the order written above must reach the disk before the window closes.
    if (root.services.session) root.services.session->flush();
    root.quit_confirmed = true;
  }
}

}  // namespace vantry::document_flow
