#pragma once
#include <string>
#include <vector>

#include "platform/render/MeshShape.h"
#include "platform/render/RenderBackend.h"

namespace rf {

// What a headless frame would have drawn, kept for tests to inspect.
struct RecordedFrame {
    struct Renderer {
        std::string path;  // of the scene object
        Mat4 world{1.0f};
        MeshShape::Kind meshKind = MeshShape::Kind::None;
        size_t triangles = 0;
        std::vector<Color> colors;  // per material slot
        Vec3 worldPosition() const { return Vec3(world[3]); }
    };
    struct View {
        std::string path;
        float fieldOfView = 0, nearClip = 0, farClip = 0, depth = 0;
        Vec3 position{0, 0, 0};
        Vec3 forward{0, 0, 1};
    };
    uint64_t frameNumber = 0;
    std::vector<Renderer> renderers;
    std::vector<View> cameras;  // drawing order; the last one is drawn on top
    std::string skybox;         // the sky material's name, "" when none
    RenderSettings settings;
    SunLight sun;
    size_t localLights = 0;
    size_t particles = 0;
    size_t debugLines = 0;
    UiDrawList ui;

    const Renderer* find(const std::string& path) const;
    const View* activeCamera() const { return cameras.empty() ? nullptr : &cameras.back(); }
};

// A backend that draws nothing and records what it was given. Render-to-image gives a blank
// (transparent black) image of the asked size and reports that it did not render.
class HeadlessRenderer : public RenderBackend {
  public:
    explicit HeadlessRenderer(Vec2 viewport = {1280, 720}) : viewport_(viewport) {}
    bool headless() const override { return true; }
    Vec2 viewportSize() const override { return viewport_; }
    void setViewportSize(Vec2 size) { viewport_ = size; }
    void drawFrame(const FrameData& frame) override;
    // Counts a frame without recording it; recordFrame records one without counting it.
    void skipFrame() { ++framesDrawn_; }
    void recordFrame(const FrameData& frame);
    bool renderToImage(const FrameData& frame, const CameraView& view, int width, int height,
                       Image& out) override;
    bool captureWindow(Image& out) override;

    // Recording costs a little per renderer; benchmarks may turn it off.
    void setRecording(bool on) { recording_ = on; }
    const RecordedFrame& lastFrame() const { return last_; }
    uint64_t framesDrawn() const { return framesDrawn_; }

  private:
    Vec2 viewport_;
    bool recording_ = true;
    RecordedFrame last_;
    uint64_t framesDrawn_ = 0;
};

}  // namespace rf
