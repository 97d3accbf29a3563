#include "operations/preview_render.h"

#include <memory>
#include <utility>

#include "thumbnail/isolated.h"

namespace vantry {

namespace {

constexpr std::uint32_t kPreviewSize = 720;

}  // namespace

PreviewRenderer make_preview_renderer() {
  return make_preview_renderer(thumbnail::installed_helper());
}

PreviewRenderer make_preview_renderer(std::filesystem::path helper) {
  // Shared by every copy, and so by every preview thread still running
  // when the window that made it is gone.
  auto renderer =
      std::make_shared<thumbnail::IsolatedRenderer>(std::move(helper), thumbnail::RenderLimits{});
  return [renderer](const std::filesystem::path& path) -> PreviewResult {
    auto picture = renderer->render(path, kPreviewSize);
    if (!picture) return PreviewUnavailable{picture.error() == thumbnail::RenderFailure::kLocked};
    return PreviewReady{picture->width, picture->height, std::move(picture->rgba), picture->pages,
                        std::nullopt};
  };
}

LockCheck make_lock_check() { return make_lock_check(thumbnail::installed_helper()); }

LockCheck make_lock_check(std::filesystem::path helper) {
  return [helper = std::move(helper)](const std::filesystem::path& path) {
    return thumbnail::locked_in_helper(helper, path);
  };
}

}  // namespace vantry
