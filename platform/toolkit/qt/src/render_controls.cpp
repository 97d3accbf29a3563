/*
 * Builds Qt controls for the toolkit's control descriptions. Each control takes its first value
 * from its state cell. User changes go back through publish, which puts the control back when the
 * cell refuses them. A refresh callback (follow_state, or the same steps written out for text
 * fields) reapplies the cell's value whenever its revision has moved. Press and choose handlers
 * sit in a HandlerSlot and are read only when the signal fires, so the build itself captures none.
 * Values set from code are shown under a QSignalBlocker, or through signals Qt emits only for user
 * actions, so showing a value never publishes it back.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <memory>

#include "flow_layout.h"
#include "handler_slot.h"
#include "icons.h"
#include "palette.h"
#include "render_internal.h"
#include "value_sync.h"
#include "widgets/crop_frame.h"
#include "widgets/drag_reorder.h"
#include "widgets/image_view.h"
#include "widgets/switch_box.h"

namespace toolkit_qt::detail {

namespace {

// Re-applies the state's value to the widget whenever the state's revision
// moved since the widget last showed it.
template <typename T, typename Apply>
void follow_state(QWidget* widget, const toolkit::State<T>& state, Apply apply) {
  // A control with no cell gets no refresh callback.
  if (!state) return;
  // The count starts at the revision being shown, so a refresh with no change does nothing. For
  // example, built at revision 4 and set to 5, the next refresh applies the value and stores 5.
  auto seen = std::make_shared<std::uint64_t>(state->revision());
  on_refresh(widget, [state, seen, apply] {
    const std::uint64_t revision = state->revision();
    if (revision == *seen) return;
    *seen = revision;
    count_value_change();
    apply(state->get());
  });
}

// Writes a value the user chose; when the cell refuses it, the control goes
// back to what the cell holds.
template <typename T, typename Apply>
void publish(const toolkit::State<T>& state, T value, Apply apply) {
  // With no cell the value is dropped; a refused value shows the cell's current one again.
  if (state && !state->set(std::move(value))) apply(state->get());
}

const char* style_name(toolkit::ButtonStyle style) {
  switch (style) {
    case toolkit::ButtonStyle::Primary:
      return "primary";
    case toolkit::ButtonStyle::Text:
      return "text";
    case toolkit::ButtonStyle::Destructive:
      return "destructive";
    case toolkit::ButtonStyle::Secondary:
      break;
  }
  // Secondary, and any value outside the listed ones, ends up here.
  return "secondary";
}

// Primary and Destructive get white icons, Text the accent colour, and the rest the text colour.
QColor icon_tint(toolkit::ButtonStyle style) {
  if (style == toolkit::ButtonStyle::Primary || style == toolkit::ButtonStyle::Destructive)
    return Qt::white;
  if (style == toolkit::ButtonStyle::Text) return colors::kAccent;
  return colors::kText;
}

// With three segments, index 0 gives "first", 1 gives "middle" and 2 gives "last".
const char* segment_edge(std::size_t index, std::size_t count) {
  if (count == 1) return "only";
  if (index == 0) return "first";
  return index + 1 == count ? "last" : "middle";
}

void check_segment(QButtonGroup* buttons, std::size_t index) {
  // Clamping before the narrowing to int keeps a huge index from wrapping to a valid id. An index
  // with no button falls through to clear every segment.
  if (QAbstractButton* button =
          buttons->button(static_cast<int>(std::min<std::size_t>(index, 1u << 20)))) {
    button->setChecked(true);
    return;
  }
  // An exclusive group will not uncheck its checked button, so exclusivity is lifted to clear the
  // segments, then restored.
  buttons->setExclusive(false);
  for (QAbstractButton* button : buttons->buttons()) button->setChecked(false);
  buttons->setExclusive(true);
}

}  // namespace

// "Save & close" becomes "Save && close", which shows a literal ampersand.
QString button_text(const std::string& label) {
  // A lone '&' would turn the next letter into a shortcut.
  return qt_text(label).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QWidget* build_button(const toolkit::Button& source) {
  auto* button = new QPushButton;
  button->setProperty("vantryStyle", style_name(source.style));
  button->setCursor(Qt::PointingHandCursor);
  // The Maximum policy keeps the button from growing past its size hint.
  button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  if (source.icon != toolkit::Icon::kNone) {
    button->setIcon(icons::button_icon(static_cast<int>(source.icon), icon_tint(source.style)));
    button->setIconSize(QSize(16, 16));
  }
  // Parented to the button and used as the connection's context, so the slot and the connection go
  // away with the button.
  auto* handlers = new HandlerSlot(button);
  QObject::connect(button, &QPushButton::clicked, handlers, [handlers] {
    if (handlers->press) handlers->press();
  });
  if (!source.drag_group.empty()) {
    new DragReorder(*button, qt_text(source.drag_group));
  }
  return button;
}

QWidget* build_toggle(const toolkit::Toggle& source) {
  auto* toggle = new SwitchBox;
  toggle->setObjectName(qt_text(source.id));
  toggle->setAccessibleName(qt_text(source.label));
  auto state = source.state;
  auto show = [toggle](bool on) { toggle->setChecked(on); };
  if (state) show(state->get());
  // clicked fires for user clicks and not for setChecked, so showing a cell value does not publish
  // it back.
  QObject::connect(toggle, &QCheckBox::clicked, toggle,
                   [state, show](bool on) { publish(state, on, show); });
  follow_state(toggle, state, show);
  return toggle;
}

QWidget* build_number_input(const toolkit::NumberInput& source) {
  auto* spin = new QDoubleSpinBox;
  spin->setObjectName(qt_text(source.id));
  spin->setAccessibleName(qt_text(source.label));
  // Bounds that are not finite fall back to 0 and 100, and reversed bounds are swapped: a minimum
  // of 10 and a maximum of 2 give the range 2 to 10.
  double low = std::isfinite(source.minimum) ? source.minimum : 0.0;
  double high = std::isfinite(source.maximum) ? source.maximum : 100.0;
  if (low > high) std::swap(low, high);
  spin->setDecimals(source.whole_numbers() ? 0 : 2);
  spin->setRange(low, high);
  spin->setMinimumWidth(96);
  auto state = source.state;
  auto show = [spin](double value) {
    const QSignalBlocker quiet(spin);
    // A value that is not finite shows as the minimum; the blocker stops valueChanged from writing
    // it back.
    spin->setValue(std::isfinite(value) ? value : spin->minimum());
  };
  if (state) show(state->get());
  QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin,
                   [state, show](double value) { publish(state, value, show); });
  follow_state(spin, state, show);
  return spin;
}

QWidget* build_text_input(const toolkit::TextInput& source) {
  auto* field = new QLineEdit;
  field->setObjectName(qt_text(source.id));
  field->setAccessibleName(qt_text(source.label));
  field->setPlaceholderText(qt_text(source.placeholder));
  field->setMinimumWidth(120);
  field->setProperty("vantryRole", "field");
  if (source.secret) {
    field->setEchoMode(QLineEdit::Password);
    // Neither copied out nor offered back by the input method.
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  }
  auto state = source.state;
  auto show = [field](const toolkit::EnteredText& text) {
    const QString shown = qt_text(text.text());
    // Equal text is skipped because setText moves the cursor to the end while the user types.
    if (field->text() == shown) return;
    const QSignalBlocker quiet(field);
    field->setText(shown);
  };
  if (state) show(state.get());
  auto* handlers = new HandlerSlot(field);
  // textEdited fires only for user edits, so the show calls here do not loop.
  QObject::connect(field, &QLineEdit::textEdited, field, [state, show](const QString& text) {
    if (state && !state.set(text.toStdString())) show(state.get());
  });
  // Only a change is worth telling: leaving a field untouched is not.
  QObject::connect(field, &QLineEdit::editingFinished, field, [field, handlers] {
    // editingFinished also fires on losing focus. Clearing the flag means a second finish with no
    // new typing reports nothing.
    if (!field->isModified()) return;
    field->setModified(false);
    if (handlers->choose) handlers->choose(field->text().toStdString());
  });
  QObject::connect(field, &QLineEdit::returnPressed, handlers, [handlers] {
    if (handlers->press) handlers->press();
  });
  if (state) {
    auto seen = std::make_shared<std::uint64_t>(state.revision());
    on_refresh(field, [state, seen, show] {
      const std::uint64_t revision = state.revision();
      if (revision == *seen) return;
      *seen = revision;
      count_value_change();
      show(state.get());
    });
  }
  return field;
}

QWidget* build_toggle_group(const toolkit::ToggleGroup& source) {
  auto* widget = new QWidget;
  widget->setObjectName(qt_text(source.id));
  widget->setAccessibleName(qt_text(source.label));
  // A scanner may offer eight resolutions: in a narrow window the segments
  // go on over a second line rather than off the page.
  auto* row = new FlowLayout(widget, 0);
  row->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QButtonGroup(widget);
  buttons->setExclusive(true);
  const std::size_t count = source.segments.size();
  for (std::size_t index = 0; index < count; ++index) {
    auto* segment = new QPushButton(button_text(source.segments[index]));
    segment->setCheckable(true);
    segment->setCursor(Qt::PointingHandCursor);
    segment->setAccessibleName(qt_text(source.segments[index]));
    segment->setProperty("vantryRole", "segment");
    segment->setProperty("vantryEdge", segment_edge(index, count));
    // The id is the segment's position, which idClicked reports and the cell stores.
    buttons->addButton(segment, static_cast<int>(index));
    row->addWidget(segment);
  }
  auto state = source.state;
  auto show = [buttons](std::size_t index) { check_segment(buttons, index); };
  if (state) show(state->get());
  QObject::connect(buttons, &QButtonGroup::idClicked, widget, [state, count, show](int id) {
    // Ids outside the segments are ignored.
    if (id >= 0 && static_cast<std::size_t>(id) < count)
      publish(state, static_cast<std::size_t>(id), show);
  });
  follow_state(widget, state, show);
  return widget;
}

QWidget* build_dropdown(const toolkit::Dropdown& source) {
  auto* combo = new QComboBox;
  combo->setObjectName(qt_text(source.id));
  combo->setAccessibleName(qt_text(source.label));
  combo->setPlaceholderText(qt_text(source.placeholder));
  for (const auto& option : source.options)
    combo->addItem(qt_text(option.label), qt_text(option.value));
  auto show = [combo](const std::string& value) {
    const QSignalBlocker quiet(combo);
    // findData gives -1 for a value not among the options, and index -1 leaves nothing selected,
    // so the placeholder shows.
    combo->setCurrentIndex(combo->findData(qt_text(value)));
  };
  show(source.selected.value_or(std::string{}));
  auto state = source.state;
  auto* handlers = new HandlerSlot(combo);
  // activated fires only for the user's choice. The value goes to the cell first, then to the
  // choose handler.
  QObject::connect(combo, &QComboBox::activated, combo, [combo, state, handlers, show](int index) {
    const std::string value = combo->itemData(index).toString().toStdString();
    publish(state, value, show);
    if (handlers->choose) handlers->choose(value);
  });
  follow_state(combo, state, show);
  return combo;
}

QWidget* build_crop_editor(const toolkit::ImageCropEditor& source) {
  auto state = source.selection;
  // Without a cell the frame starts from a default selection.
  const toolkit::CropSelection initial = state ? state->get() : toolkit::CropSelection{};
  auto* frame = new CropFrame(wrap_pixels(source.rgba, source.format, source.width, source.height),
                              initial, nullptr, nullptr, source.quarter_turns);
  frame->setObjectName(qt_text(source.id));
  auto show = [frame](const toolkit::CropSelection& selection) { frame->set_selection(selection); };
  frame->set_change_handler(
      [state, show](const toolkit::CropSelection& selection) { publish(state, selection, show); });
  follow_state(frame, state, show);
  return frame;
}

}  // namespace toolkit_qt::detail
