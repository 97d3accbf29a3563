#pragma once

namespace toolkit {

// The colour scheme a widget is drawn with.
struct Theme {
  bool is_dark = false;
  static Theme dark() { return Theme{true}; }
  static Theme light() { return Theme{false}; }
};

}  // namespace toolkit
