/*
 * Builds two views shown in place of the dashboard. The loading view is an app header over a card
 * holding a sentence and an indeterminate progress bar. The welcome view puts the same header over
 * a setup card and a second card about printing a document. Neither function reads the Vantry it
 * is given.
 */
#include "surface/views/loading.h"

#include "surface/vantry.h"
#include "surface/views/parts.h"

namespace vantry {

using namespace parts;
using toolkit::Column;
using toolkit::Row;

toolkit::WidgetBox build_loading_view(const Vantry&) {
  auto body = std::make_unique<Column>();
  body->push(body_text("Looking for printers, scanners, and unfinished documents."));
  body->push(toolkit::gap(16));
  // An indeterminate bar shows no fraction, so its accessible label is all that names the wait for
  // a screen reader.
  auto bar = toolkit::ProgressBar::indeterminate();
  bar->accessible_label = "Loading Vantry";
  body->push(std::move(bar));

  auto column = std::make_unique<Column>();
  column->push(app_header("Checking printers and documents"));
  column->push(toolkit::gap(32));
  column->push(toolkit::card::surface("Getting things ready", std::move(body)));
  return column;
}

toolkit::WidgetBox build_welcome_view(const Vantry&) {
  auto buttons = std::make_unique<Row>();
  // Both welcome buttons come from idle_button, so they set no action of their own and are known
  // only by their ids.
  auto find = idle_button("vantry.add.first", "Find printers");
  find->style = toolkit::ButtonStyle::Primary;
  buttons->push(std::move(find));
  buttons->push(idle_button("vantry.help", "Connection help"));

  auto body = std::make_unique<Column>();
  body->push(heading("Nearby printers appear automatically", 18));
  body->push(body_text(
      "Choose Find printers and we\u2019ll guide you. Drivers and network details stay out "
      "of the way unless you need them."));
  body->push(toolkit::gap(18));
  body->push(std::move(buttons));

  auto column = std::make_unique<Column>();
  column->push(app_header("Print and scan without digging through settings"));
  column->push(toolkit::gap(36));
  column->push(toolkit::card::surface("Set up your first printer", std::move(body)));
  column->push(toolkit::gap(18));
  column->push(toolkit::card::surface(
      "Already have a document?",
      body_text(
          "Open it and choose Print, or drop it here to preview pages and finishing options before "
          "anything is sent.")));
  return column;
}

}  // namespace vantry
