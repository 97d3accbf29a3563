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
    if (!picture) return PreviewUnavailable{};
    return PreviewReady{picture->width, picture->height, std::move(picture->rgba), picture->pages};
  };
}

}  // namespace vantry
