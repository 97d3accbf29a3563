#pragma once

#include <string>
#include <string_view>

#include "pdf/content_stream.h"
#include "pdf/page_record.h"

namespace pdf {

// Returns the invisible text of a page whose words are known, one text
// object for all of them, in the text font (text_font.h): each word at its
// box on the page as shown (upright, see PageRecord::quarter_turns) placed
// at `placement`, its font size making the font's
// ascent plus descent the box's height and its horizontal scale making it
// span the box's width. On a page with a text angle each line (a run of
// words with the same line number) is set level through its middle, so
// that readers keep its words on one line (see text_placement.cpp). Words
// with blank text or a box that is not a positive finite size are left
// out; nothing left gives "".
std::string word_layer(const PageRecord& record, const Placement& placement);

// Returns the invisible text of a page known only as plain text: one line
// of the page for each line of the text, from the top of the page's margin
// (18 points, less on a small page) down, in a font size of at most 10
// points that keeps every line within the margin. Blank text gives "".
std::string line_layer(std::string_view utf8, const Placement& placement);

}  // namespace pdf
