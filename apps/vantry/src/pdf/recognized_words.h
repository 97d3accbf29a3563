#pragma once

#include "ocr/recognized_text.h"
#include "pdf/page_record.h"

namespace pdf {

// Lays recognised words over a page: the page is shown turned as the engine
// read it, upright; each word's box is mapped from the straightened picture
// the engine read back onto the page as shown, and the page's text angle is
// the angle it was straightened by. Within a line
// every word takes the line's top and height, so the words of a line share
// one baseline and one font size and readers keep them on one line.
void lay_recognized_words(const ocr::RecognizedText& text, PageRecord& page);

}  // namespace pdf
