#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/local_state.h"
#include "toolkit/widget.h"

namespace toolkit {

// Text typed into an entry. It may be a password, so every copy overwrites
// its characters when it is dropped or replaced.
class EnteredText {
 public:
  EnteredText() = default;
  explicit EnteredText(std::string text) : text_(std::move(text)) {}
  EnteredText(const EnteredText& other) : text_(other.text_) {}
  EnteredText(EnteredText&& other) noexcept;
  EnteredText& operator=(const EnteredText& other);
  EnteredText& operator=(EnteredText&& other) noexcept;
  ~EnteredText();

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  // Overwrites the characters and empties the text.
  void wipe();

 private:
  std::string text_;
};

// A one-line text field bound to a local state. A secret entry shows dots
// instead of the characters and offers automation nothing: a password is
// typed by the person, never sent over the bus.
class TextEntry final : public Widget {
 public:
  static std::unique_ptr<TextEntry> from_state(State<EnteredText> bound, std::string name) {
    auto entry = std::make_unique<TextEntry>();
    entry->state = std::move(bound);
    entry->label = std::move(name);
    return entry;
  }
  // Writes the bound state as typing would; false when there is none or it
  // refused the value.
  bool set(std::string value) const;
  // Presses Enter in the field as a person would.
  void submit() const {
    if (on_submit) on_submit();
  }

  std::string_view type_name() const override { return "TextEntry"; }

  std::string id;
  std::string label;
  std::string placeholder;
  bool secret = false;
  State<EnteredText> state;
  std::function<void()> on_submit;
};

}  // namespace toolkit
