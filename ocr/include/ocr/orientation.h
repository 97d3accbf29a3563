#pragma once

#include "ocr/recognized_text.h"

// Which way up a page lies, told from the engine's first reading of it:
// no extra engine run for a page that reads upright.
namespace ocr {

// How well a reading looks like upright text, 0 to 1: the engine's
// confidence over the words of three or more characters, weighted by their
// length, where a word whose box is taller than wide counts as 0 (upright
// text runs across the page). No such words give 0.
double upright_score(const RecognizedText& text);

// Returns the clockwise quarter turns (1, 2 or 3) a page should be turned
// by and read again, or 0 when its reading looks upright or too few words
// tell. Mostly tall word boxes mean the text runs down or up the page: the
// engine reads text running down well (turn 3), text running up poorly
// (turn 1). Wide boxes read with low confidence mean a page upside down.
int suggested_quarter_turns(const RecognizedText& first);

}  // namespace ocr
