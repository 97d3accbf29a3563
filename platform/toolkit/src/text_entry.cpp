#include "toolkit/text_entry.h"

#include <string.h>

namespace toolkit {

EnteredText::EnteredText(EnteredText&& other) noexcept : text_(other.text_) { other.wipe(); }

EnteredText& EnteredText::operator=(const EnteredText& other) {
  if (this != &other) {
    wipe();
    text_ = other.text_;
  }
  return *this;
}

EnteredText& EnteredText::operator=(EnteredText&& other) noexcept {
  if (this != &other) {
    wipe();
    text_ = other.text_;
    other.wipe();
  }
  return *this;
}

EnteredText::~EnteredText() { wipe(); }

void EnteredText::wipe() {
  // A short string lives inside the object and a moved one may leave its
  // characters behind: only overwriting in place removes them.
  text_.resize(text_.capacity());
  explicit_bzero(text_.data(), text_.size());
  text_.clear();
}

bool TextEntry::set(std::string value) const {
  return state && state->set(EnteredText(std::move(value)));
}

}  // namespace toolkit
