#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace vantryctl {

inline constexpr int kRefused = 1;
inline constexpr int kUsage = 2;

// Prints the text as vantryctl's refusal on standard error; returns kRefused.
int refused(const QString& text);

// Calls a method of the window's automation bridge (starting the window
// through the bus when it is not running); returns its text answer, or
// prints why not and returns nothing.
std::optional<QString> call(const QString& application_id, const char* method,
                            const QVariantList& arguments);

}  // namespace vantryctl
