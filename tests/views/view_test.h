#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures.h"
#include "surface/vantry.h"
#include "toolkit/display.h"
#include "toolkit/inspect.h"
#include "toolkit/layout.h"

namespace vantry::views_test {

// A root without services: pages are built from it and pressed buttons
// leave their messages on its receiver.
class ViewTest : public ::testing::Test {
 protected:
  ViewTest() : root(Vantry::without_refresh(Services{})) { root->snapshot = sample_snapshot(); }

  // Presses the button and returns the one message it sent.
  std::optional<AppMessage> press(toolkit::Button* button) {
    if (!button) {
      ADD_FAILURE() << "no such button";
      return std::nullopt;
    }
    button->press();
    auto message = root->receiver.try_recv();
    EXPECT_TRUE(message.has_value()) << "button " << button->id << " sent nothing";
    EXPECT_FALSE(root->receiver.try_recv().has_value()) << "button " << button->id << " sent twice";
    return message;
  }

  std::optional<AppMessage> press(toolkit::Widget& page, std::string_view id,
                                  std::size_t occurrence = 0) {
    return press(toolkit::find_button(page, id, occurrence));
  }

  // Presses the button and returns its message as T, or fails the test.
  template <typename T>
  T press_for(toolkit::Widget& page, std::string_view id, std::size_t occurrence = 0) {
    return expect_message<T>(press(page, id, occurrence));
  }
  template <typename T>
  T press_for(toolkit::Button* button) {
    return expect_message<T>(press(button));
  }

  template <typename T>
  static T expect_message(const std::optional<AppMessage>& message) {
    if (!message) return T{};
    const T* typed = std::get_if<T>(&*message);
    EXPECT_NE(typed, nullptr) << "the button sent message variant " << message->index();
    return typed ? *typed : T{};
  }

  std::unique_ptr<Vantry> root;
};

// Returns the first card (a card surface) titled `title`, or null.
inline toolkit::Card* find_card(toolkit::Widget& page, std::string_view title) {
  toolkit::Card* found = nullptr;
  toolkit::walk(page, [&](toolkit::Widget& widget) {
    auto* card = dynamic_cast<toolkit::Card*>(&widget);
    if (!found && card && card->title == title) found = card;
  });
  return found;
}

// Returns how many of `titles` name a card on the page.
inline std::size_t count_cards(toolkit::Widget& page, const std::vector<std::string>& titles) {
  std::size_t count = 0;
  for (const auto& title : titles) count += find_card(page, title) ? 1 : 0;
  return count;
}

inline std::vector<std::string> button_labels(toolkit::Widget& widget) {
  std::vector<std::string> labels;
  for (auto* button : toolkit::buttons(widget)) labels.push_back(button->label);
  return labels;
}

inline std::vector<std::string> button_ids(toolkit::Widget& widget) {
  std::vector<std::string> ids;
  for (auto* button : toolkit::buttons(widget)) ids.push_back(button->id);
  return ids;
}

// Returns every widget of type W in tree order.
template <typename W>
std::vector<W*> all_of(toolkit::Widget& root) {
  std::vector<W*> found;
  toolkit::walk(root, [&](toolkit::Widget& widget) {
    if (auto* typed = dynamic_cast<W*>(&widget)) found.push_back(typed);
  });
  return found;
}

// Returns whether the page is a centred, scrolling frame of the given width.
inline bool framed_at(toolkit::Widget& page, int width) {
  auto* row = dynamic_cast<toolkit::Row*>(&page);
  if (!row || row->items.size() != 3) return false;
  auto* limited = dynamic_cast<toolkit::Container*>(row->items[1].get());
  return limited && limited->max_width == width &&
         dynamic_cast<toolkit::Scrollable*>(limited->child.get());
}

}  // namespace vantry::views_test
