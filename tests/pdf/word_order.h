#pragma once

// How well a PDF's text reads in order: its words as pdftotext gives them
// in its default mode, against the words as they were written.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "pdf/page_record.h"

namespace pdf_test {

// The words of a text, lower-cased, with everything but letters and digits
// left out; what is left empty is no word. Stray punctuation the engine
// reads or misses is not an order fault.
std::vector<std::string> comparable_words(const std::string& text);

// The share of `truth` (0 to 1) that `read` gives in the same order: the
// length of their longest common subsequence of words over the number of
// words in `truth`.
double words_in_order(const std::vector<std::string>& truth, const std::vector<std::string>& read);

// The text pdftotext reads from `pdf` in its default mode, or nothing when
// it cannot (not installed, a damaged file).
std::optional<std::string> pdftotext(const std::filesystem::path& pdf);

// The lines a PostScript test page shows: every string of its `/lines`
// array, as many times over as the page repeats them (`0 1 N { ... } for`
// gives N + 1). Only the pages in pages/ are read this way.
std::vector<std::string> page_lines(const std::filesystem::path& ps);

// A grey picture as the writer takes a page.
pdf::PageRecord gray_page(imaging::GrayImage picture);

}  // namespace pdf_test
