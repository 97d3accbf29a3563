#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/local_state.h"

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

// The cell a text field writes: plain text, or text that may be a password
// (whose copies wipe themselves). The field reads and writes both alike.
class TextCell {
 public:
  TextCell() = default;
  TextCell(State<std::string> plain) : plain_(std::move(plain)) {}        // NOLINT: converts
  TextCell(State<EnteredText> guarded) : guarded_(std::move(guarded)) {}  // NOLINT: converts

  explicit operator bool() const { return plain_ || guarded_; }
  // Returns a copy of the text, which wipes itself when dropped.
  EnteredText get() const;
  // Stores the text as typing would; false when there is no cell or it
  // refused the text.
  bool set(std::string text) const;
  std::uint64_t revision() const;
  // The cell itself: two fields bound to one cell share it.
  const void* identity() const;

 private:
  State<std::string> plain_;
  State<EnteredText> guarded_;
};

}  // namespace toolkit
