#pragma once
#include "platform/render/FrameData.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

// Where frames go: the GL renderer of a window, or the headless recorder.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual bool headless() const = 0;
    // The size of the picture in pixels (the window's drawable size).
    virtual Vec2 viewportSize() const = 0;
    virtual void drawFrame(const FrameData& frame) = 0;
    // Draws `view` alone (no UI) into an image of the given size; false when it cannot.
    virtual bool renderToImage(const FrameData& frame, const CameraView& view, int width, int height,
                               Image& out) = 0;
    // The picture last drawn by drawFrame; false when there is none to read.
    virtual bool captureWindow(Image& out) = 0;
};

}  // namespace rf
