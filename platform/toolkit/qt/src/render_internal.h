#pragma once

#include <QString>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit/text_entry.h"

class QBoxLayout;
class QLabel;
class QProgressBar;
class QWidget;

// The builders behind toolkit_qt::render. The leaf builders return a new
// widget without a parent; `build` places it and the caller puts it into a
// layout or owns it.
namespace toolkit_qt::detail {

// The direction of the layout a widget is placed in.
enum class Axis { Vertical, Horizontal };

// Builds the widget inside `parent` (none for the top of a tree).
QWidget* build(toolkit::Widget& widget, Axis parent_axis, QWidget* parent);

// Builds `child` at the end of a column-like layout, placed as a column
// places its children.
void place_in_column(QBoxLayout& layout, toolkit::Widget& child);

QString qt_text(const std::string& text);
QLabel* make_label(const std::string& text, int pixel_size, toolkit::TextStyle style);

QWidget* build_text(const toolkit::Text& text);
QWidget* build_progress_bar(const toolkit::ProgressBar& bar);
// Shows the bar's fraction (or a busy bar) and its name; for a bar built
// before or brought in line with a newer one.
void show_progress(QProgressBar& bar, const toolkit::ProgressBar& source);
QWidget* build_banner(const toolkit::Banner& banner);
QWidget* build_image(const toolkit::Image& image);
QWidget* build_icon(const toolkit::IconWidget& icon);
QWidget* build_page_preview(const toolkit::PagePreview& preview);
QWidget* build_sheet_preview(const toolkit::SheetPreview& preview);
QWidget* build_divider();

// A button's label as Qt shows it: a lone '&' stays a character.
QString button_text(const std::string& label);
QWidget* build_button(const toolkit::Button& button);
QWidget* build_toggle(const toolkit::Toggle& toggle);
QWidget* build_number_input(const toolkit::NumberInput& input);
QWidget* build_text_input(const toolkit::TextInput& input);
QWidget* build_toggle_group(const toolkit::ToggleGroup& group);
QWidget* build_dropdown(const toolkit::Dropdown& dropdown);
QWidget* build_crop_editor(const toolkit::ImageCropEditor& editor);
// A line edit; a secret one shows dots. Enter calls the entry's submit.
QWidget* build_text_entry(const toolkit::TextEntry& entry);

}  // namespace toolkit_qt::detail
