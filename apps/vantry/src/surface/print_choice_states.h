#pragma once

#include <string>

#include "model/print_choices.h"
#include "toolkit/local_state.h"

namespace vantry {

// The print page's cells for its choices besides copies and two-sided,
// which its controls write and the root reads when it prints.
struct PrintChoiceStates {
  toolkit::State<std::string> paper;
  toolkit::State<std::string> orientation;
  toolkit::State<std::string> colour;
  toolkit::State<std::string> quality;
  toolkit::State<std::string> pages_per_sheet;
  // The pages to print as typed: blank for all.
  toolkit::State<std::string> pages;
  toolkit::State<bool> collate;

  static PrintChoiceStates create() {
    auto text = [] { return toolkit::LocalState<std::string>::create(std::string{}); };
    return {
        text(), text(), text(), text(), text(), text(), toolkit::LocalState<bool>::create(true)};
  }
  // The choices held, with two-sided from its own cell.
  print_choices::Choices read(bool two_sided) const {
    return {paper->get(),           orientation->get(), colour->get(), quality->get(),
            pages_per_sheet->get(), two_sided,          collate->get()};
  }
  void write(const print_choices::Choices& choices) const {
    paper->set(choices.paper);
    orientation->set(choices.orientation);
    colour->set(choices.colour);
    quality->set(choices.quality);
    pages_per_sheet->set(choices.pages_per_sheet);
    collate->set(choices.collate);
  }
};

}  // namespace vantry
