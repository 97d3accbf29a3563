#pragma once

#include <cstddef>

#include "messages/messages.h"

// The scanned document as something the user owns: kept on disk while
// unsaved, recovered after a crash, emptied only on their word, and asked
// about before the window closes.
namespace vantry {

class Vantry;

namespace document_flow {

// Counts the pages not in any saved document, those of an earlier run
// waiting to be recovered included.
std::size_t unsaved_count(const Vantry& root);

// Writes a page that arrived or changed to the session folder; its image
// too unless `record_only`.
void keep_page(Vantry& root, const ScannedPage& page, bool record_only = false);
// Writes the order of the unsaved pages; files of other pages go.
void keep_order(Vantry& root);
// Gives a new page its id.
void name_page(Vantry& root, ScannedPage& page);

// Looks for pages an earlier run left; called once when the live root starts.
void look_for_kept_pages(Vantry& root);
void recover(Vantry& root);
void recovered(Vantry& root, PagesRecovered message);
void discard_recovered(Vantry& root);

void review(Vantry& root);
void start_new(Vantry& root, bool confirmed);

void quit_requested(Vantry& root);
void quit_discarding(Vantry& root);
void stay(Vantry& root);

void saved(Vantry& root, DocumentSaved message);

}  // namespace document_flow
}  // namespace vantry
