#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>

#include "thumbnail/picture.h"

namespace thumbnail {

// What a preview made in the helper program may cost at most. A document
// can claim pictures of any size; these keep one from holding a core or
// the machine's memory.
struct RenderLimits {
  std::chrono::nanoseconds time = std::chrono::seconds(20);
  std::size_t memory_bytes = std::size_t{512} << 20;
};

// Why no picture came.
enum class RenderFailure {
  kNoPicture,      // the file cannot be previewed, or the helper ran out of memory
  kTooSlow,        // the time limit passed; the helper was stopped
  kReplaced,       // a newer preview was asked for before this one finished
  kHelperMissing,  // the helper program could not be started
  kLocked,         // the document needs a password to be opened
};

// Makes preview pictures in a helper program (vantry-thumbnail), so that a
// hostile or broken document costs at most the limits: the helper limits
// its own memory, and is stopped with everything it started when the time
// is up. One preview runs at a time: asking for a new one stops the one
// before it, which then reports kReplaced.
class IsolatedRenderer {
 public:
  IsolatedRenderer(std::filesystem::path helper, RenderLimits limits);
  ~IsolatedRenderer();
  IsolatedRenderer(const IsolatedRenderer&) = delete;
  IsolatedRenderer& operator=(const IsolatedRenderer&) = delete;

  // Returns a picture of the file's first page fitted inside `size` x
  // `size` pixels, as generate() makes it. Blocks until the helper is done,
  // so call it from a background thread; may be called from several.
  std::expected<Picture, RenderFailure> render(const std::filesystem::path& path,
                                               std::uint32_t size);

  // Stops the preview that runs now, if any.
  void stop();

 private:
  struct Slot;
  std::filesystem::path helper_;
  RenderLimits limits_;
  std::shared_ptr<Slot> slot_;
};

// Returns whether the file is a PDF that needs a password to be opened, as
// the helper program finds out within the limits; false when it cannot say
// (the file is unreadable, the helper is missing or too slow).
bool locked_in_helper(const std::filesystem::path& helper, const std::filesystem::path& path,
                      RenderLimits limits = {});

// Returns where the helper program is: beside the running program (a build
// tree), else in ../lib/vantry (an install tree).
std::filesystem::path installed_helper();

}  // namespace thumbnail
