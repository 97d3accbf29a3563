#include "rendered_node.h"

#include <QWidget>
#include <cstdint>
#include <functional>

#include "press_guard.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit/text_entry.h"

namespace toolkit_qt::detail {

namespace {

// Folds values into one 64-bit digest. A digest stands for the values it was
// made from; two different texts colliding is not a practical concern.
class Digest {
 public:
  template <typename T>
  Digest& add(const T& value) {
    mix(std::hash<T>{}(value));
    return *this;
  }
  Digest& add(const std::string& text) {
    mix(std::hash<std::string_view>{}(text));
    return *this;
  }
  Digest& add(const void* pointer) {
    mix(std::hash<const void*>{}(pointer));
    return *this;
  }
  Digest() = default;
  explicit Digest(std::size_t seed) : value_(seed) {}
  std::size_t value() const { return value_; }

 private:
  void mix(std::size_t part) {
    value_ ^= part + 0x9e3779b97f4a7c15ULL + (value_ << 6) + (value_ >> 2);
  }
  std::size_t value_ = 0xcbf29ce484222325ULL;
};

template <typename T>
const T* as(const toolkit::Widget& widget) {
  return typeid(widget) == typeid(T) ? static_cast<const T*>(&widget) : nullptr;
}

std::size_t row_shape(toolkit::Row& row) {
  // How a row places its children depends on all of them at once (whether
  // they are blocks, their set widths), so any such change rebuilds the row.
  Digest digest;
  digest.add(row.spacing);
  for (const toolkit::WidgetBox& item : row.items) {
    if (!item) continue;
    digest.add(typeid(*item).hash_code()).add(item->children().empty());
    if (const auto* box = as<toolkit::Container>(*item)) digest.add(box->size).add(box->max_width);
  }
  return digest.value();
}

std::size_t column_shape(toolkit::Column& column) {
  bool fills = false;
  for (const toolkit::WidgetBox& item : column.items) {
    fills = fills || (item && (as<toolkit::Spacer>(*item) || as<toolkit::Scrollable>(*item)));
  }
  return Digest().add(column.spacing).add(fills).value();
}

bool describe_layout(toolkit::Widget& widget, RenderedNode& node) {
  if (auto* column = dynamic_cast<toolkit::Column*>(&widget)) {
    node.shape = column_shape(*column);
  } else if (auto* row = dynamic_cast<toolkit::Row*>(&widget)) {
    node.shape = row_shape(*row);
  } else if (const auto* box = as<toolkit::Container>(widget)) {
    node.shape = Digest().add(box->size).add(box->height).add(box->max_width).value();
  } else if (const auto* card = as<toolkit::Card>(widget)) {
    node.shape =
        Digest().add(card->title).add(!card->body).add(!card->action).add(card->compact).value();
  } else if (const auto* grid = as<toolkit::CardGrid>(widget)) {
    node.shape = Digest().add(grid->columns).value();
  } else if (const auto* gap = as<toolkit::Gap>(widget)) {
    node.content = Digest().add(gap->height).value();
  } else {
    return false;
  }
  return true;
}

void describe_display(const toolkit::Widget& widget, RenderedNode& node) {
  if (const auto* text = as<toolkit::Text>(widget)) {
    node.shape = Digest().add(text->size).add(static_cast<int>(text->style)).value();
    node.content = Digest().add(text->text).value();
  } else if (const auto* bar = as<toolkit::ProgressBar>(widget)) {
    node.content = Digest()
                       .add(bar->fraction.has_value())
                       .add(bar->fraction.value_or(0.0))
                       .add(bar->accessible_label)
                       .add(bar->accessible_value)
                       .add(bar->colour)
                       .value();
  } else if (const auto* banner = as<toolkit::Banner>(widget)) {
    node.content =
        Digest().add(static_cast<int>(banner->kind)).add(banner->title).add(banner->detail).value();
  } else if (const auto* image = as<toolkit::Image>(widget)) {
    node.content = Digest()
                       .add(static_cast<const void*>(image->rgba.get()))
                       .add(static_cast<int>(image->format))
                       .add(image->width)
                       .add(image->height)
                       .add(image->accessible_label)
                       .add(image->max_height)
                       .value();
  } else if (const auto* icon = as<toolkit::IconWidget>(widget)) {
    node.content = Digest()
                       .add(static_cast<int>(icon->icon))
                       .add(icon->size)
                       .add(static_cast<int>(icon->tone))
                       .add(icon->accessible_label)
                       .value();
  } else if (const auto* page = as<toolkit::PagePreview>(widget)) {
    node.content = Digest()
                       .add(page->title)
                       .add(page->current)
                       .add(page->total)
                       .add(static_cast<const void*>(page->rgba.get()))
                       .add(page->width)
                       .add(page->height)
                       .value();
  } else if (const auto* sheet = as<toolkit::SheetPreview>(widget)) {
    node.content = Digest()
                       .add(static_cast<const void*>(sheet->rgba.get()))
                       .add(sheet->width)
                       .add(sheet->height)
                       .add(sheet->sheet_width)
                       .add(sheet->sheet_height)
                       .add(sheet->caption)
                       .add(sheet->accessible_label)
                       .value();
  } else if (const auto* editor = as<toolkit::ImageCropEditor>(widget)) {
    node.content = Digest()
                       .add(static_cast<const void*>(editor->rgba.get()))
                       .add(static_cast<int>(editor->format))
                       .add(editor->width)
                       .add(editor->height)
                       .add(static_cast<const void*>(editor->selection.get()))
                       .add(editor->id)
                       .value();
  }
}

// Controls bound to a local state are rebuilt when anything but the state's
// value differs; the value follows the state by itself.
void describe_control(const toolkit::Widget& widget, RenderedNode& node) {
  if (const auto* button = as<toolkit::Button>(widget)) {
    node.id = button->id;
    node.shape = Digest()
                     .add(static_cast<int>(button->style))
                     .add(button->icon)
                     .add(button->drag_group)
                     .value();
    node.content = Digest().add(button->label).add(button->accessible_label).value();
  } else if (const auto* toggle = as<toolkit::Toggle>(widget)) {
    node.id = toggle->id;
    node.content =
        Digest().add(toggle->label).add(static_cast<const void*>(toggle->state.get())).value();
  } else if (const auto* input = as<toolkit::NumberInput>(widget)) {
    node.id = input->id;
    node.content = Digest()
                       .add(input->label)
                       .add(input->minimum)
                       .add(input->maximum)
                       .add(static_cast<const void*>(input->state.get()))
                       .value();
  } else if (const auto* entry = as<toolkit::TextEntry>(widget)) {
    node.id = entry->id;
    node.content = Digest()
                       .add(entry->label)
                       .add(entry->placeholder)
                       .add(entry->secret)
                       .add(static_cast<const void*>(entry->state.get()))
                       .value();
  } else if (const auto* text = as<toolkit::TextInput>(widget)) {
    node.id = text->id;
    node.content = Digest()
                       .add(text->label)
                       .add(text->placeholder)
                       .add(static_cast<const void*>(text->state.get()))
                       .value();
  } else if (const auto* group = as<toolkit::ToggleGroup>(widget)) {
    node.id = group->id;
    Digest digest;
    digest.add(group->label).add(static_cast<const void*>(group->state.get()));
    for (const std::string& segment : group->segments) digest.add(segment);
    node.content = digest.value();
  } else if (const auto* dropdown = as<toolkit::Dropdown>(widget)) {
    node.id = dropdown->id;
    Digest digest;
    digest.add(dropdown->label).add(dropdown->placeholder);
    digest.add(dropdown->selected.has_value()).add(dropdown->selected.value_or(std::string{}));
    digest.add(static_cast<const void*>(dropdown->state.get()));
    for (const auto& option : dropdown->options) digest.add(option.value).add(option.label);
    node.content = digest.value();
  } else {
    describe_display(widget, node);
  }
}

bool is_control_type(const std::type_info& type) {
  return type == typeid(toolkit::Button) || type == typeid(toolkit::Toggle) ||
         type == typeid(toolkit::NumberInput) || type == typeid(toolkit::TextInput) ||
         type == typeid(toolkit::ToggleGroup) || type == typeid(toolkit::Dropdown) ||
         type == typeid(toolkit::ImageCropEditor) || type == typeid(toolkit::TextEntry);
}

RenderedNode* g_recording = nullptr;

}  // namespace

RenderedNode describe(toolkit::Widget& widget) {
  RenderedNode node;
  node.type = &typeid(widget);
  if (!describe_layout(widget, node)) describe_control(widget, node);
  // A control's id is its object name, which a kept widget must take on.
  if (!node.id.empty()) node.content = Digest(node.content).add(node.id).value();
  return node;
}

std::string_view subtree_key(const RenderedNode& node) {
  if (!node.id.empty()) return node.id;
  for (const auto& child : node.children) {
    if (std::string_view key = subtree_key(*child); !key.empty()) return key;
  }
  return {};
}

std::string_view subtree_key(toolkit::Widget& widget) {
  if (const auto* button = as<toolkit::Button>(widget)) return button->id;
  if (const auto* group = as<toolkit::ToggleGroup>(widget)) return group->id;
  if (const auto* dropdown = as<toolkit::Dropdown>(widget)) return dropdown->id;
  if (const auto* input = as<toolkit::NumberInput>(widget)) return input->id;
  if (const auto* text = as<toolkit::TextInput>(widget)) return text->id;
  if (const auto* toggle = as<toolkit::Toggle>(widget)) return toggle->id;
  if (const auto* entry = as<toolkit::TextEntry>(widget)) return entry->id;
  for (toolkit::Widget* child : widget.children()) {
    if (std::string_view key = subtree_key(*child); !key.empty()) return key;
  }
  return {};
}

bool is_control(const RenderedNode& node) { return is_control_type(*node.type); }

Recording::Recording(RenderedNode& top) : previous_(g_recording) { g_recording = &top; }

Recording::~Recording() { g_recording = previous_; }

NodeScope::NodeScope(toolkit::Widget& source) {
  control_ = is_control_type(typeid(source));
  if (!g_recording) return;
  parent_ = g_recording;
  parent_->children.push_back(std::make_unique<RenderedNode>(describe(source)));
  node_ = parent_->children.back().get();
  g_recording = node_;
}

NodeScope::~NodeScope() {
  if (parent_) g_recording = parent_;
}

QWidget* NodeScope::done(QWidget* built) {
  if (node_) node_->widget = built;
  if (control_ && built) mark_appeared(*built);
  return built;
}

void record_space(toolkit::Widget& gap, QSpacerItem* space) {
  if (!g_recording) return;
  auto node = std::make_unique<RenderedNode>(describe(gap));
  node->space = space;
  g_recording->children.push_back(std::move(node));
}

}  // namespace toolkit_qt::detail
