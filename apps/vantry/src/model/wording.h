#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/snapshot.h"

// Every word the window says about a printer, a document or a condition.
// The print system's own state names and keywords are never shown.
namespace vantry::wording {

// A printer that did not answer the latest status check is not said to be
// ready or printing: it reads "Cannot reach this printer" unless the user
// paused it.
std::string printer_status(const printing::PrinterQueue& printer);
std::string preferred_line(bool is_default);
std::string contact_line(bool responded);

std::string queue_label(printing::JobState state);
std::string dashboard_label(printing::JobState state);
// Empty for states the history does not list.
std::string history_label(printing::JobState state);

std::string condition_explanation(std::string_view keyword);

// "{name}: {level}% remaining"
std::string meter_caption(std::string_view name, std::uint8_t level);
// "{name}: level unknown", for a supply whose printer gives no figure (IPP
// marker levels -1, -2 and -3): never shown as empty.
std::string unknown_level_caption(std::string_view name);
// "{name} level"
std::string meter_label(std::string_view name);

// The document's page total; for a finished document without one, the
// pages the print system counted as done.
std::string page_count(const printing::PrintJob& job);
// The number that wording counts: the document's page total, else for a
// finished document the pages done; nothing when neither is known.
std::optional<std::uint32_t> known_page_total(const printing::PrintJob& job);
// The caption of a finished document's page picture in the history, by how
// it ended: "Printed document", "Canceled document" or "Document that did
// not print".
std::string history_preview_title(printing::JobState state);
// The scan page's line about the document being built: "No pages captured
// yet", "1 page captured — new scans will be added", "{n} pages captured — …".
std::string pages_captured(std::size_t count);
std::string summary_line(const ServiceSnapshot& snapshot);

std::string responded_count(const ServiceSnapshot& snapshot);
std::string supply_report_count(const ServiceSnapshot& snapshot);
std::string scanner_count(const ServiceSnapshot& snapshot);

// The title and detail of the card that names kinds that did not arrive.
std::string unavailable_title(const std::vector<std::string>& kinds);
std::string unavailable_detail(const std::vector<std::string>& kinds);

}  // namespace vantry::wording
