#pragma once

#include <QLabel>
#include <array>

namespace toolkit_qt::detail {

// Returns the text with zero-width break chances inside long runs without
// spaces (and after the separators of names), so it can wrap at any width.
QString breakable(const QString& text);

// A wrapping plain-text label that remembers the heights it computed. A
// layout asks every wrapping label for its height at a width many times
// while it settles, and QLabel lays the text out anew for each question;
// a page of fifty printer cards spent most of its first frame doing that.
class TextLabel : public QLabel {
 public:
  explicit TextLabel(const QString& text);

  // Shows another text in the same label (a kept label on a newer page).
  void show_text(const QString& text);

  int heightForWidth(int width) const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Remembered {
    int width = -1;
    int height = 0;
  };
  static constexpr std::size_t kRemembered = 4;

  mutable std::array<Remembered, kRemembered> remembered_;
  mutable std::size_t next_ = 0;
  bool named_ = false;  // the accessible name is the text without break chances
};

}  // namespace toolkit_qt::detail
