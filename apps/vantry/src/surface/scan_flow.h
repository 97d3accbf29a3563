#pragma once

#include <string>

#include "messages/messages.h"

// What the scan page's messages do to the root: capturing pages, moving
// between them, editing them and reading their text again.
namespace vantry {

class Vantry;

namespace scan_flow {

void open(Vantry& root);
void choose_scanner(Vantry& root, std::string id);
void start(Vantry& root);
void finished(Vantry& root, ScanFinished message);
void scan_another(Vantry& root);

void previous(Vantry& root);
void next(Vantry& root);
void move_earlier(Vantry& root);
void move_later(Vantry& root);
void delete_page(Vantry& root);

void rotate(Vantry& root);
void apply_crop(Vantry& root);
void copy_text(Vantry& root);

void recognize(Vantry& root);
void recognition_finished(Vantry& root, RecognitionFinished message);

}  // namespace scan_flow
}  // namespace vantry
