#pragma once
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace rf {

namespace gl {
class GpuCache;
class ScenePass;
class SkyPass;
class ParticlePass;
class UiPass;
class LinePass;
class SceneTarget;
}  // namespace gl

struct QualityLevelSettings;

// The OpenGL 3.3 renderer of a window. Make it with the window's GL context current.
class Renderer : public RenderBackend {
  public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;  // meshes, particles and UI quads drawn
        int culled = 0;
        // The size the 3D scene was drawn at and its samples per pixel (0: no anti-aliasing),
        // as the quality level set them.
        int sceneWidth = 0, sceneHeight = 0;
        int msaaSamples = 0;
    };

    Renderer();
    ~Renderer() override;

    // Loads GL functions through getProc and builds the shaders; false with the reason.
    bool init(void* (*getProc)(const char*), std::string* error);
    // Frees every GL object while the context is still current; the renderer then draws nothing.
    void shutdown();
    bool ready() const { return ready_; }
    // The window's drawable size in pixels; the host sets it before every frame.
    void setWindowSize(int width, int height);

    bool headless() const override { return false; }
    Vec2 viewportSize() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    void drawFrame(const FrameData& frame) override;
    bool renderToImage(const FrameData& frame, const CameraView& view, int width, int height,
                       Image& out) override;
    // Reads the window's back buffer: call after drawFrame and before the buffers swap.
    bool captureWindow(Image& out) override;

    const Stats& lastStats() const { return stats_; }
    std::string driverName() const;

  private:
    void drawView(const FrameData& frame, const CameraView& view, int width, int height);
    bool readPixels(int width, int height, Image& out);
    // Binds the off-screen scene target when the quality level draws the scene below the
    // window's resolution or anti-aliased, and gives the size to draw at; false draws into
    // the window.
    bool bindSceneTarget(const QualityLevelSettings& quality, int& width, int& height);

    std::unique_ptr<gl::GpuCache> cache_;
    std::unique_ptr<gl::ScenePass> scene_;
    std::unique_ptr<gl::SkyPass> sky_;
    std::unique_ptr<gl::ParticlePass> particles_;
    std::unique_ptr<gl::UiPass> ui_;
    std::unique_ptr<gl::LinePass> lines_;
    std::unique_ptr<gl::SceneTarget> target_;
    int width_ = 1280, height_ = 720;
    bool ready_ = false;
    Stats stats_;
    uint64_t framesDrawn_ = 0;
};

}  // namespace rf
