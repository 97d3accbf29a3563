#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ocr {

// Turns the engine's standard error into a short, printable failure detail:
// lossy UTF-8, trimmed, control characters other than tab and line feed
// dropped, at most 500 characters.
std::string clean_diagnostics(std::span<const std::uint8_t> bytes);

}  // namespace ocr
