#pragma once

#include "imaging/image.h"

namespace vantry::scanning {

// Returns whether a prepared (grey, straightened) page carries almost no
// ink: marks that stand out clearly from the paper, wherever the paper lies
// between white and recycled grey. Faint bleed-through from the other side
// and specks of dust do not count; one short line of text does. The outer
// 2 % of each side is left out, where scanner lids and edges cast shadows.
bool looks_blank(const imaging::GrayImage& page);

}  // namespace vantry::scanning
