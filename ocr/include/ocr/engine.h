#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "ocr/recognition_error.h"
#include "ocr/recognized_text.h"
#include "process/command.h"
#include "process/run.h"

namespace ocr {

// The engine command for one picture file, or for a file that lists
// pictures one path a line. OMP_THREAD_LIMIT=1 is added unless
// the user set it: on two cores the engine's own threads make it about
// three times slower.
process::PreparedCommand engine_command(const std::string& input_path, std::string_view code);

// Maps what the command runner reported to the recognition result.
std::expected<RecognizedText, RecognitionError> classify_engine_run(
    std::expected<process::Finished, process::RunFailure> run, std::string_view code);

}  // namespace ocr
