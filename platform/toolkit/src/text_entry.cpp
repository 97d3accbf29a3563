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

EnteredText TextCell::get() const {
  if (guarded_) return guarded_->get();
  return EnteredText(plain_ ? plain_->get() : std::string{});
}

bool TextCell::set(std::string text) const {
  if (guarded_) return guarded_->set(EnteredText(std::move(text)));
  return plain_ && plain_->set(std::move(text));
}

std::uint64_t TextCell::revision() const {
  if (guarded_) return guarded_->revision();
  return plain_ ? plain_->revision() : 0;
}

const void* TextCell::identity() const {
  if (guarded_) return guarded_.get();
  return plain_.get();
}

}  // namespace toolkit
