#pragma once

#include <QString>
#include <optional>

// Reading `vantryctl show`: one widget a line, indented, with its type, its
// texts in quotes and a button's control id in brackets.
namespace app_ui {

// The occurrence (0-based, tree order) of the first button with `control_id`
// that follows the first line containing `marker` inside the same card;
// nothing when there is none.
std::optional<int> occurrence_after(const QString& page, const QString& marker,
                                    const QString& control_id);

// The label of the n-th button (tree order) with `control_id`; nothing when
// the page has fewer.
std::optional<QString> button_label(const QString& page, const QString& control_id, int occurrence);

// How many cards the page shows.
int card_count(const QString& page);

}  // namespace app_ui
