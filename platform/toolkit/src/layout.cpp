/*
 * Lists the child widgets each layout owns, skipping empty WidgetBox slots so walkers never get a
 * null pointer. Card lists its body before its action, which fixes their order in walks, finders
 * and dumps.
 */
#include "toolkit/layout.h"

#include <memory>

namespace toolkit {

namespace {

void add_if(std::vector<Widget*>& list, const WidgetBox& widget) {
  if (widget) list.push_back(widget.get());
}

}  // namespace

std::vector<Widget*> Parent::children() {
  std::vector<Widget*> list;
  list.reserve(items.size());
  for (const auto& item : items) add_if(list, item);
  return list;
}

std::vector<Widget*> Container::children() {
  std::vector<Widget*> list;
  add_if(list, child);
  return list;
}

std::vector<Widget*> Scrollable::children() {
  std::vector<Widget*> list;
  add_if(list, child);
  return list;
}

std::vector<Widget*> Card::children() {
  std::vector<Widget*> list;
  add_if(list, body);
  add_if(list, action);
  return list;
}

namespace card {

// The body goes to Card's constructor; the title and the optional action are set afterwards.
WidgetBox surface(std::string title, WidgetBox body, WidgetBox action) {
  auto card = std::make_unique<Card>(std::move(body));
  card->title = std::move(title);
  card->action = std::move(action);
  return card;
}

}  // namespace card

WidgetBox gap(int height) { return std::make_unique<Gap>(height); }

}  // namespace toolkit
