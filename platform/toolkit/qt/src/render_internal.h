#pragma once

#include <QString>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"

class QBoxLayout;
class QLabel;
class QProgressBar;
class QWidget;

// The builders behind toolkit_qt::render. The leaf builders return a new
// widget without a parent; `build` places it and the caller puts it into a
// layout or owns it.
namespace toolkit_qt::detail {

struct RenderedNode;

// The direction of the layout a widget is placed in.
enum class Axis { Vertical, Horizontal };

// Builds the widget inside `parent` (none for the top of a tree). With a
// `record`, the record of the widget and of everything built inside it is
// added below it.
QWidget* build(toolkit::Widget& widget, Axis parent_axis, QWidget* parent, RenderedNode* record);

// Builds `child` at the end of a column-like layout, placed as a column
// places its children.
void place_in_column(QBoxLayout& layout, toolkit::Widget& child, RenderedNode* record);

// The layout kinds' builders: each builds its children inside, recording
// them below `node` when that is given.
QWidget* build_column(toolkit::Column& column, QWidget* parent, RenderedNode* node);
QWidget* build_row(toolkit::Row& row, QWidget* parent, RenderedNode* node);
QWidget* build_container(toolkit::Container& box, QWidget* parent, RenderedNode* node);
QWidget* build_scrollable(toolkit::Scrollable& scrollable, QWidget* parent, RenderedNode* node);
QWidget* build_card(toolkit::Card& card, QWidget* parent, RenderedNode* node);
QWidget* build_card_grid(toolkit::CardGrid& grid, QWidget* parent, RenderedNode* node);

QString qt_text(const std::string& text);
QLabel* make_label(const std::string& text, int pixel_size, toolkit::TextStyle style);

// The leaf builders make the widget for a kind's shape; the kind's `show`
// puts in its content (widget_kinds.h).
QWidget* build_progress_bar();
// Shows the bar's fraction (or a busy bar) and its name.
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
// A line edit; a secret one shows dots. Enter calls the field's submit.
QWidget* build_text_input(const toolkit::TextInput& input);
QWidget* build_toggle_group(const toolkit::ToggleGroup& group);
QWidget* build_dropdown(const toolkit::Dropdown& dropdown);
QWidget* build_crop_editor(const toolkit::ImageCropEditor& editor);

}  // namespace toolkit_qt::detail
