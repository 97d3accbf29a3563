/*
 * Reads the text that `vantryctl show` prints, one line at a time, and finds buttons by their
 * bracketed control id. occurrence_after and button_label count matching lines in tree order.
 * card_count counts the lines that begin with "Card ".
 */
#include "page_text.h"

#include <QStringList>

namespace app_ui {

namespace {

QString id_mark(const QString& control_id) { return "[" + control_id + "]"; }

}  // namespace

std::optional<int> occurrence_after(const QString& page, const QString& marker,
                                    const QString& control_id) {
  const QString mark = id_mark(control_id);
  int seen = 0;
  bool after_marker = false;
  for (const QString& line : page.split('\n')) {
    if (line.contains(mark)) {
      // Matches before the marker still count, so the result indexes every match on the page;
      // after two earlier matches it returns 2.
      if (after_marker) return seen;
      ++seen;
    } else if (after_marker && line.trimmed().startsWith("Card")) {
      return std::nullopt;
    } else if (!after_marker && line.contains(marker)) {
      after_marker = true;
    }
  }
  return std::nullopt;
}

std::optional<QString> button_label(const QString& page, const QString& control_id,
                                    int occurrence) {
  const QString mark = id_mark(control_id);
  int seen = 0;
  for (const QString& line : page.split('\n')) {
    const auto at = line.indexOf(mark);
    if (at < 0) continue;
    if (seen++ < occurrence) continue;
    const QString rest = line.mid(at + mark.size()).trimmed();
    // A match with no quoted text after the bracket gives an empty label rather than nothing.
    if (rest.size() < 2 || !rest.startsWith('"') || !rest.endsWith('"')) return QString();
    return rest.mid(1, rest.size() - 2);
  }
  return std::nullopt;
}

int card_count(const QString& page) {
  int count = 0;
  for (const QString& line : page.split('\n')) count += line.trimmed().startsWith("Card ") ? 1 : 0;
  return count;
}

}  // namespace app_ui
