/*
 * Decides on each update whether to refresh the whole snapshot or start a background watch for
 * change news. keep_current starts at most one task, while neither a refresh nor a watch is
 * running. take_news collects the watch's answer, notes whether news works, and refreshes on a
 * change.
 */
#include "surface/live.h"

#include "surface/vantry.h"

namespace vantry::live {

void keep_current(Vantry& root, const toolkit::UpdateContext& context) {
  root.clock = context.now_seconds;
  root.window_active = context.active;
  if (!root.services.keep_current || !context.visible || !root.snapshot) return;
  if (!root.services.runner || !root.services.printing) return;
  if (root.refresh_task || root.watch_task) return;
  if (root.clock < root.next_watch_at) return;
  // Pushed forward before any branch, so the scanner and fallback checks also run at most once per
  // half second.
  root.next_watch_at = root.clock + kWatchSeconds;
  if (root.clock - root.scanners_read_at >= kScannerSeconds) {
    root.start_refresh();
    return;
  }
  if (!root.news_works) {
    if (root.clock - root.refreshed_at >= kFallbackSeconds) root.start_refresh(false);
    return;
  }
  root.watch_task = start_watch_thread(*root.services.runner, root.services.printing);
}

void take_news(Vantry& root) {
  if (!root.watch_task) return;
  auto news = root.watch_task->try_recv();
  // A watch that closed without answering counts as unknown news.
  if (!news && !root.watch_task->is_closed()) return;
  root.watch_task.reset();
  const ChangeNews got = news.value_or(ChangeNews::unknown);
  root.news_works = got != ChangeNews::unknown;
  // A refresh started meanwhile already reads what changed.
  if (got == ChangeNews::changed && !root.refresh_task) root.start_refresh(false);
}

}  // namespace vantry::live
