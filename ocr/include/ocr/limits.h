#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace ocr {

inline constexpr std::size_t kMaxLanguageCodeBytes = 64;
// 120 seconds for one engine run.
inline constexpr std::chrono::nanoseconds kEngineTimeLimit = std::chrono::seconds(120);
// 16,777,216 bytes is 16 MiB.
inline constexpr std::size_t kMaxEngineStdoutBytes = 16'777'216;
inline constexpr std::size_t kMaxEngineStderrBytes = 4'096;
inline constexpr std::size_t kMaxOutputTextBytes = 16'777'216;
inline constexpr std::size_t kMaxDiagnosticChars = 500;
inline constexpr std::size_t kMaxWordFieldBytes = 4'096;
inline constexpr std::size_t kMaxWords = 250'000;

}  // namespace ocr
