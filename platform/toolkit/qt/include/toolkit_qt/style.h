#pragma once

class QApplication;

namespace toolkit_qt {

// Gives the application its light, calm look: Fusion, a light palette, the
// font and the style sheet the rendered widgets' roles refer to.
void apply_style(QApplication& application);

}  // namespace toolkit_qt
