/*
 * Builds the engine's command line and turns the outcome of one engine run into words or a
 * RecognitionError. A run that could not start, overran an output limit or timed out is mapped by
 * from_failure; a failing exit status carries the cleaned standard error as its message; a
 * successful run's output is made valid UTF-8 and handed to parse_tsv.
 */
#include "ocr/engine.h"

#include <cstdlib>

#include "engine_program.h"
#include "ocr/diagnostics.h"
#include "ocr/tsv.h"
#include "text/space.h"
#include "text/utf8.h"

namespace ocr {
namespace {

constexpr const char* kThreadLimitVariable = "OMP_THREAD_LIMIT";

// A missing program is told apart from other start failures, so the caller can report that the
// engine is not installed.
RecognitionError from_failure(const process::RunFailure& failure) {
  if (const auto* start = std::get_if<process::StartOrRunFailed>(&failure)) {
    if (start->is_not_found()) return EngineNotInstalled{};
    return Io{start->error};
  }
  if (const auto* over = std::get_if<process::OutputLimitExceeded>(&failure)) {
    // The stream name tells which output overran; any other name falls to the generic message.
    if (over->stream == "stdout") return EngineFailed{"OCR output exceeded the safety limit"};
    if (over->stream == "stderr") return EngineFailed{"OCR diagnostics exceeded the safety limit"};
    return EngineFailed{"OCR engine process failed"};
  }
  if (std::holds_alternative<process::TimeLimitExceeded>(failure))
    return EngineFailed{"OCR engine timed out"};
  return EngineFailed{"OCR engine process failed"};
}

}  // namespace

process::PreparedCommand engine_command(const std::string& input_path, std::string_view code) {
  // The output base "stdout" makes the engine print its report on standard output, where the run's
  // byte limit applies; "tsv" asks for the word report parse_tsv reads.
  process::PreparedCommand command{
      kEngineProgram, {input_path, "stdout", "-l", std::string(code), "tsv"}, {}};
  // A thread limit already present in the environment is left to stand; otherwise each run is held
  // to one thread.
  if (std::getenv(kThreadLimitVariable) == nullptr)
    command.environment.emplace_back(kThreadLimitVariable, "1");
  return command;
}

std::expected<RecognizedText, RecognitionError> classify_engine_run(
    std::expected<process::Finished, process::RunFailure> run, std::string_view code) {
  if (!run) return std::unexpected(from_failure(run.error()));
  // A nonzero exit is reported with the engine's own diagnostics, trimmed and freed of control
  // characters, rather than a fixed text.
  if (!run->status.success())
    return std::unexpected(EngineFailed{clean_diagnostics(run->stderr_bytes)});
  const std::string text = text::utf8::replace_invalid(std::string_view(
      reinterpret_cast<const char*>(run->stdout_bytes.data()), run->stdout_bytes.size()));
  run->stdout_bytes = {};  // the text copy is all that parsing needs
  return parse_tsv(text, code);
}

}  // namespace ocr
