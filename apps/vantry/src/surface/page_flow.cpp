// Moving between the scanned pages, changing their order and editing them.

#include <algorithm>
#include <expected>
#include <functional>
#include <utility>

#include "operations/operation.h"
#include "scanning/page_edits.h"
#include "scanning/page_order.h"
#include "surface/document_flow.h"
#include "surface/scan_flow.h"
#include "surface/vantry.h"
#include "text/space.h"
#include "toolkit/clipboard.h"

namespace vantry::scan_flow {

namespace {

std::size_t page_count(const Vantry& root) { return root.pages.size(); }

// Ends every navigation and order change: a fresh copy of the selected page
// (none when the list is empty), the whole page selected for cropping.
void show_selected(Vantry& root) {
  if (root.page_index < page_count(root)) {
    root.current_page = root.pages[root.page_index];
  } else {
    root.current_page.reset();
  }
  root.crop_selection->set(toolkit::CropSelection{});
  root.show_scan_page();
}

// Ends every change of the order or the number of pages.
void reordered(Vantry& root) {
  document_flow::keep_order(root);
  show_selected(root);
}

void fail(Vantry& root, std::string title, std::string detail) {
  root.notice = Notice{std::move(title), std::move(detail), false};
  root.show_scan_page();
}

using Edit = std::function<std::expected<ScannedPage, std::string>(const ScannedPage&)>;

// Turns or crops the selected page on a thread of its own: the page shares
// its buffers with the copy the thread reads, and the result replaces the
// page only if it is still the version the edit began from.
void start_edit(Vantry& root, Edit edit, std::string failure_title) {
  if (root.page_index >= page_count(root) || !root.services.runner) {
    root.show_scan_page();
    return;
  }
  // One edit at a time, so that each works on the result of the last.
  if (root.editing_page) return;
  const ScannedPage& page = root.pages[root.page_index];
  root.editing_page = page.id;
  root.show_scan_page();
  start_reporting(
      root.services.runner, root.sender, Lane::kOwnThread, "orva-edit-scanned-page",
      [page, edit = std::move(edit), title = failure_title] {
        PageEdited message{page.id, page.pixels, std::string(), title};
        try {
          auto result = edit(page);
          if (result) {
            message.result = std::move(*result);
          } else {
            message.result = std::move(result.error());
          }
        } catch (const std::exception&) {
          message.result = std::string("not enough memory to change the page");
        }
        return message;
      },
      PageEdited{page.id, page.pixels, std::string("no thread for the change"), failure_title});
}

}  // namespace

void previous(Vantry& root) {
  if (root.page_index > 0) --root.page_index;
  show_selected(root);
}

void next(Vantry& root) {
  if (root.page_index + 1 < page_count(root)) ++root.page_index;
  show_selected(root);
}

void move_earlier(Vantry& root) {
  const std::size_t s = root.page_index;
  if (s > 0 && s < page_count(root)) {
    std::swap(root.pages[s - 1], root.pages[s]);
    root.page_index = s - 1;
  }
  reordered(root);
}

void move_later(Vantry& root) {
  const std::size_t s = root.page_index;
  if (s + 1 < page_count(root)) {
    std::swap(root.pages[s], root.pages[s + 1]);
    root.page_index = s + 1;
  }
  reordered(root);
}

void move_page(Vantry& root, std::size_t from, std::size_t to) {
  const std::size_t n = page_count(root);
  if (from < n && to < n && from != to) {
    const auto first = root.pages.begin();
    if (from < to)
      std::rotate(first + static_cast<std::ptrdiff_t>(from),
                  first + static_cast<std::ptrdiff_t>(from + 1),
                  first + static_cast<std::ptrdiff_t>(to + 1));
    else
      std::rotate(first + static_cast<std::ptrdiff_t>(to),
                  first + static_cast<std::ptrdiff_t>(from),
                  first + static_cast<std::ptrdiff_t>(from + 1));
    root.page_index = to;
  }
  reordered(root);
}

void show_page(Vantry& root, std::size_t index) {
  if (index < page_count(root)) root.page_index = index;
  show_selected(root);
}

void delete_page(Vantry& root) {
  if (root.page_index < page_count(root)) {
    const auto at = root.pages.begin() + static_cast<std::ptrdiff_t>(root.page_index);
    root.removed_page.emplace(root.page_index, std::move(*at));
    root.pages.erase(at);
    root.notice = Notice{"Page " + std::to_string(root.page_index + 1) + " removed",
                         "Undo puts it back where it was.", true,
                         std::make_shared<const NoticeAction>(
                             NoticeAction{"vantry.notice.undo", "Undo", UndoDelete{}})};
  }
  root.page_index = root.pages.empty() ? 0 : std::min(root.page_index, root.pages.size() - 1);
  reordered(root);
}

void undo_delete(Vantry& root) {
  if (!root.removed_page) return;
  auto [index, page] = std::move(*root.removed_page);
  root.removed_page.reset();
  index = std::min(index, page_count(root));
  // Its files may be gone already: they are written again.
  document_flow::keep_page(root, page);
  root.pages.insert(root.pages.begin() + static_cast<std::ptrdiff_t>(index), std::move(page));
  root.page_index = index;
  root.notice.reset();
  reordered(root);
}

void remove_blank_pages(Vantry& root) {
  const std::size_t before = page_count(root);
  root.pages = scanning::without_blank_pages(std::move(root.pages));
  const std::size_t removed = before - page_count(root);
  if (removed > 0) {
    root.notice = Notice{
        "Removed " + std::to_string(removed) + (removed == 1 ? " blank page" : " blank pages"),
        "The other pages keep their order.", true};
  }
  root.page_index = root.pages.empty() ? 0 : std::min(root.page_index, root.pages.size() - 1);
  reordered(root);
}

void reverse_back_sides(Vantry& root) {
  const auto order = scanning::back_sides_order(page_count(root));
  if (!order) {
    return fail(root, "Could not put the back sides in place",
                "Scan the fronts, then the backs, so that the document has as many backs as "
                "fronts.");
  }
  std::vector<ScannedPage> pages;
  pages.reserve(order->size());
  for (auto index : *order) pages.push_back(std::move(root.pages[index]));
  root.pages = std::move(pages);
  root.page_index = 0;
  root.notice = Notice{"Back sides put in place", "Each front is now followed by its back.", true};
  reordered(root);
}

void rotate(Vantry& root) { start_edit(root, scanning::rotate_page, "Could not rotate this page"); }

void apply_crop(Vantry& root) {
  const auto selection = root.crop_selection->get();
  if (selection == toolkit::CropSelection{}) return;
  // A frame that cannot be applied is said at once; only the pixel work
  // goes beside the interface thread.
  if (!scanning::is_valid_selection(selection)) {
    return fail(root, "Could not crop this page", "crop selection was invalid");
  }
  if (root.editing_page) return;
  start_edit(
      root, [selection](const ScannedPage& page) { return scanning::crop_page(page, selection); },
      "Could not crop this page");
  // The frame is used up by the crop.
  root.crop_selection->set(toolkit::CropSelection{});
}

void edited(Vantry& root, PageEdited message) {
  if (root.editing_page == message.id) root.editing_page.reset();
  auto found = std::find_if(root.pages.begin(), root.pages.end(),
                            [&](const ScannedPage& page) { return page.id == message.id; });
  // Deleted, or changed by something else meanwhile: the result is of a
  // page that no longer exists.
  if (found == root.pages.end() || found->pixels != message.from) {
    if (root.showing_scan()) root.show_scan_page();
    return;
  }
  if (auto* failure = std::get_if<std::string>(&message.result)) {
    root.notice = Notice{std::move(message.failure_title), std::move(*failure), false};
    if (root.showing_scan()) root.show_scan_page();
    return;
  }
  const auto index = static_cast<std::size_t>(found - root.pages.begin());
  *found = std::move(std::get<ScannedPage>(message.result));
  // A turn keeps the frame's fractions for the turned page.
  if (index == root.page_index && root.current_page) root.current_page = *found;
  root.notice.reset();
  document_flow::keep_page(root, *found);
  // A saved page that changed is unsaved again, and listed again.
  document_flow::keep_order(root);
  if (root.showing_scan()) root.show_scan_page();
}

void copy_text(Vantry& root) {
  if (!root.current_page || !root.current_page->text || text::is_blank(*root.current_page->text)) {
    return;
  }
  toolkit::text_selection::clipboard_copy(*root.current_page->text);
  root.notice = Notice{"Text copied", "Paste the recognized text into any app.", true};
  root.show_scan_page();
}

}  // namespace vantry::scan_flow
