#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "messages/print_choices.h"
#include "messages/print_preview.h"
#include "toolkit/portal.h"

// Printing a document from disk: the document picker, the preview and
// sending the document to the chosen printer.
namespace vantry {

class Vantry;

namespace print_flow {

void choose_document(Vantry& root);
// The document picker answered: a path, a dismissal or a failure.
void document_picked(Vantry& root, toolkit::portal::PickResult result);
// The preview thread delivered (a picture or none), or ended without a word.
void preview_arrived(Vantry& root, std::optional<PreviewResult> delivered);
void choose_printer(Vantry& root, std::string queue);
// What the chosen printer offers arrived (or word that it did not say).
void options_arrived(Vantry& root, PrinterOptionsArrived arrived);
// A choice that the page shows changed (paper, orientation, pages).
void choice_changed(Vantry& root);
void submit(Vantry& root);
void cancel(Vantry& root);

// Returns the number of copies the field asks for: 1 to 99, halves to even,
// 1 when the field holds no number.
std::uint16_t copies_from(double value);

// Returns the document's page count when the preview knows it, else 0.
std::uint32_t known_page_count(const PrintPreview& preview);

// Returns the file's name as notices show it: "Document" when it has none
// that is valid UTF-8.
std::string document_name(const std::filesystem::path& path);

}  // namespace print_flow
}  // namespace vantry
