#include "thumbnail/isolated.h"

#include <unistd.h>

#include <mutex>
#include <stop_token>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "process/run.h"

namespace thumbnail {

namespace {

// The helper's complaints are never shown; this is room enough for them.
constexpr std::size_t kStderrLimit = 256 * 1024;
// The helper's exit code for a document that needs a password.
constexpr int kLockedCode = 3;

// `first` is the picture's size, or "--locked" to only ask about a password.
process::PreparedCommand helper_command(const std::filesystem::path& helper,
                                        const std::filesystem::path& path, std::string first,
                                        std::size_t memory_bytes) {
  // The path goes last and as bytes: the helper never reads it as an option,
  // and a name that is not UTF-8 reaches it unchanged.
  return process::PreparedCommand{helper.native(),
                                  {std::move(first), std::to_string(memory_bytes), path.native()},
                                  // Fonts, not a screen: the helper must never open a window or
                                  // need a display, whatever the caller's session offers.
                                  {{"QT_QPA_PLATFORM", "offscreen"}}};
}

RenderFailure failure_of(const process::RunFailure& failure) {
  if (std::holds_alternative<process::Stopped>(failure)) return RenderFailure::kReplaced;
  if (std::holds_alternative<process::TimeLimitExceeded>(failure)) return RenderFailure::kTooSlow;
  if (const auto* start = std::get_if<process::StartOrRunFailed>(&failure);
      start && start->is_not_found()) {
    return RenderFailure::kHelperMissing;
  }
  return RenderFailure::kNoPicture;
}

}  // namespace

// The preview that runs now: a newer one stops it, and waits until it has
// gone before it starts its own helper.
struct IsolatedRenderer::Slot {
  std::mutex mutex;
  std::stop_source latest;
  std::mutex running;
};

IsolatedRenderer::IsolatedRenderer(std::filesystem::path helper, RenderLimits limits)
    : helper_(std::move(helper)), limits_(limits), slot_(std::make_shared<Slot>()) {}

IsolatedRenderer::~IsolatedRenderer() { stop(); }

void IsolatedRenderer::stop() {
  const std::lock_guard lock(slot_->mutex);
  slot_->latest.request_stop();
}

std::expected<Picture, RenderFailure> IsolatedRenderer::render(const std::filesystem::path& path,
                                                               std::uint32_t size) {
  std::stop_source mine;
  {
    const std::lock_guard lock(slot_->mutex);
    slot_->latest.request_stop();
    slot_->latest = mine;
  }
  const std::lock_guard running(slot_->running);
  if (mine.stop_requested()) return std::unexpected(RenderFailure::kReplaced);
  auto finished = process::run_prepared_with_limits(
      helper_command(helper_, path, std::to_string(size), limits_.memory_bytes),
      process::StandardInput::kNone, encoded_size_limit(size), kStderrLimit, limits_.time,
      mine.get_token());
  if (!finished) return std::unexpected(failure_of(finished.error()));
  if (finished->status.code == kLockedCode) return std::unexpected(RenderFailure::kLocked);
  if (!finished->status.success()) return std::unexpected(RenderFailure::kNoPicture);
  auto picture = decode_picture(finished->stdout_bytes, size);
  if (!picture) return std::unexpected(RenderFailure::kNoPicture);
  return std::move(*picture);
}

bool locked_in_helper(const std::filesystem::path& helper, const std::filesystem::path& path,
                      RenderLimits limits) {
  const auto finished = process::run_prepared_with_limits(
      helper_command(helper, path, "--locked", limits.memory_bytes), process::StandardInput::kNone,
      0, kStderrLimit, limits.time);
  return finished && finished->status.code == kLockedCode;
}

std::filesystem::path installed_helper() {
  constexpr const char* kName = "vantry-thumbnail";
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return kName;
  const std::filesystem::path folder = self.parent_path();
  const std::filesystem::path beside = folder / kName;
  if (::access(beside.c_str(), X_OK) == 0) return beside;
  return folder.parent_path() / "lib" / "vantry" / kName;
}

}  // namespace thumbnail
