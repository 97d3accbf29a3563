#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/print_preview.h"
#include "messages/scanned_page.h"
#include "model/snapshot.h"
#include "printing/print_options.h"

// The fixed sample data the preview states are built from.
namespace vantry::preview {

// A printer record as every sample printer starts: it answered, reports no
// supplies and is not preferred.
printing::PrinterQueue sample_printer(std::string name,
                                      printing::QueueState state = printing::QueueState::idle,
                                      bool accepting = true);

// A document record of the sample user ("guest"), sent today to the printer
// its id names ("Studio_printer-42" is on "Studio_printer").
printing::PrintJob sample_document(std::string id, printing::JobState state,
                                   std::optional<std::string> title = std::nullopt);

// One printer, two documents (one printing, one printed) and one scanner.
ServiceSnapshot sample_snapshot();

// Two printers on the local network, as a search finds them.
std::vector<printing::DiscoveredPrinter> sample_discovered_printers();

// A scanned receipt with its recognised text.
ScannedPage sample_scanned_page();

// The pictures drawn by their rules: a receipt (320 x 440) and a printed
// page (320 x 420), RGBA.
std::vector<std::uint8_t> receipt_picture();
std::vector<std::uint8_t> print_preview_picture();
PreviewReady sample_print_preview();
// What an office printer offers: the common papers (Letter by default),
// both sides, color or grayscale, three qualities, two orientations, pages
// per sheet, page ranges and collated copies.
printing::PrinterOptions sample_printer_options();

}  // namespace vantry::preview
