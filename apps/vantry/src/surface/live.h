#pragma once

#include "toolkit/widget.h"

namespace vantry {

class Vantry;

// Keeps the snapshot current while the window can be seen: asks the print
// system twice a second whether anything changed and refreshes when it did;
// where it cannot tell, reads everything now and then instead. Nothing is
// asked while the window is hidden or minimised.
namespace live {

// How often the print system is asked for news: often enough that a change
// shows within two seconds of the scheduler knowing it, rarely enough that
// an idle window costs well under 1 % of a core (one small request each).
inline constexpr double kWatchSeconds = 0.5;
// How often everything is read where the print system reports no news.
inline constexpr double kFallbackSeconds = 15.0;
// How often the scanners are searched again, which news never covers.
inline constexpr double kScannerSeconds = 60.0;

// Starts whatever is due. Called at the start of every update.
void keep_current(Vantry& root, const toolkit::UpdateContext& context);

// Takes the news of a watch that ended and refreshes when there was some.
void take_news(Vantry& root);

}  // namespace live
}  // namespace vantry
