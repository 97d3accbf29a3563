#pragma once

#include <set>
#include <string>
#include <vector>

#include "model/snapshot.h"

// What happened between two snapshots that is worth a desktop notification
// for someone looking at another window: a document that printed or failed,
// a document put on hold, a supply at or below 10 % (once per supply), a
// printer that started to need someone. Routine states never are.
namespace vantry {

struct DesktopNote {
  std::string title;
  std::string body;
};

// A supply counts as low at or below this level.
inline constexpr int kLowSupplyLevel = 10;

// Supplies already told about, as "{queue}\n{supply}". A supply leaves the
// set once it is above the level again (it was replaced), so the next time
// it runs low is news again.
using ToldSupplies = std::set<std::string>;

// Returns the notes for the change from `before` to `after`, and keeps
// `told` up to date.
std::vector<DesktopNote> desktop_notes(const ServiceSnapshot& before, const ServiceSnapshot& after,
                                       ToldSupplies& told);

// Records the supplies that are low already, without notes: what the
// window shows when it opens is not news.
void note_low_supplies(const ServiceSnapshot& snapshot, ToldSupplies& told);

}  // namespace vantry
