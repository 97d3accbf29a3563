#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

namespace toolkit_qt::detail {

// Asks whether the existing file `name` may be replaced, window-modal over
// `parent` and without blocking the event loop; `answered` is called with
// the user's choice once ("Cancel", the default, and closing say no).
// Returns the question, which belongs to `parent`.
QMessageBox* ask_to_replace(QWidget* parent, const QString& title, const QString& name,
                            std::function<void(bool replace)> answered);

}  // namespace toolkit_qt::detail
