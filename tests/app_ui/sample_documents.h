#pragma once

#include <QByteArray>

namespace app_ui {

// A one-page PDF that shows `line` (plain ASCII without parentheses or
// backslashes), laid out by hand so that its cross-reference offsets are
// exact.
QByteArray one_page_pdf(const QByteArray& line = "Vantry test");

}  // namespace app_ui
