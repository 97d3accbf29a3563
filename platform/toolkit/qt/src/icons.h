#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace toolkit_qt::icons {

// The picture for a display icon (IconWidget): the desktop theme's icon when
// the theme has one, else the bundled artwork in the accent colour. Unknown
// numbers give a neutral dot.
QPixmap display_pixmap(int number, int size, qreal device_pixel_ratio);

// The same drawn in one colour, for an icon that shows a state.
QPixmap tinted_display_pixmap(int number, int size, qreal device_pixel_ratio, const QColor& tint);

// A single-colour icon for a button, drawn in `tint`.
QIcon button_icon(int number, const QColor& tint);

}  // namespace toolkit_qt::icons
