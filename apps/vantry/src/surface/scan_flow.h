#pragma once

#include <string>

#include "messages/messages.h"

// What the scan page's messages do to the root: scanning pages, moving
// between them, editing them and reading their text.
namespace vantry {

class Vantry;

namespace scan_flow {

void open(Vantry& root);
void choose_scanner(Vantry& root, std::string id);
void start(Vantry& root);
void progress(Vantry& root, ScanProgress message);
void finished(Vantry& root, ScanFinished message);
void ended(Vantry& root, ScanEnded message);
void cancel(Vantry& root);
void scan_another(Vantry& root);

void previous(Vantry& root);
void next(Vantry& root);
void move_earlier(Vantry& root);
void move_later(Vantry& root);
void show_page(Vantry& root, std::size_t index);
void delete_page(Vantry& root);
void undo_delete(Vantry& root);
void remove_blank_pages(Vantry& root);
void reverse_back_sides(Vantry& root);
void move_page(Vantry& root, std::size_t from, std::size_t to);

void rotate(Vantry& root);
void apply_crop(Vantry& root);
void edited(Vantry& root, PageEdited message);
void copy_text(Vantry& root);

void recognize(Vantry& root);
void recognition_finished(Vantry& root, RecognitionFinished message);

}  // namespace scan_flow
}  // namespace vantry
