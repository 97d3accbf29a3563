#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/snapshot.h"

// Every word the window says about a printer, a document or a condition.
// The print system's own state names and keywords are never shown.
namespace vantry::wording {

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
// "{name} level"
std::string meter_label(std::string_view name);

std::string page_count(const printing::PrintJob& job);
std::string summary_line(const ServiceSnapshot& snapshot);

std::string responded_count(const ServiceSnapshot& snapshot);
std::string supply_report_count(const ServiceSnapshot& snapshot);
std::string scanner_count(const ServiceSnapshot& snapshot);

// The title and detail of the card that names kinds that did not arrive.
std::string unavailable_title(const std::vector<std::string>& kinds);
std::string unavailable_detail(const std::vector<std::string>& kinds);

}  // namespace vantry::wording
