#pragma once
#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/FrameData.h"
#include "platform/render/PoseHistory.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

class HeadlessRenderer;
struct RecordedFrame;

// The engine's rendering step. Each frame it gathers the active renderers, cameras, lights and
// particle effects of the scene, the render settings and the UI draw list, and hands them to
// its backend: the GL renderer of a window, or the headless recorder (the default).
class RenderSystem : public EngineSystem {
  public:
    static constexpr int kMaxImageSize = 8192;

    explicit RenderSystem(std::shared_ptr<RenderBackend> backend = nullptr);
    // The engine's render system, added (headless) when it has none.
    static RenderSystem& install(Engine& engine);

    void setBackend(std::shared_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    bool headless() const { return backend_->headless(); }
    // The recorded last frame when headless, else nullptr. A headless render step only notes
    // the frame; it is gathered and recorded here, on the first ask after that step.
    const RecordedFrame* recordedFrame() const;

    RenderSettings& settings() { return settings_; }
    Vec2 viewportSize() const { return backend_->viewportSize(); }

    // The UI drawn over the scene. Either fill uiDrawList() each frame, or set a provider that
    // the renderer calls (after clearing the list) just before drawing.
    UiDrawList& uiDrawList() { return ui_; }
    void setUiProvider(std::function<void(UiDrawList&)> provider) { uiProvider_ = std::move(provider); }
    // Debug lines (physics collider outlines and the like), asked for every frame while set.
    void setDebugLineProvider(std::function<void(std::vector<DebugLine>&)> provider) {
        lineProvider_ = std::move(provider);
    }

    // Lets physics show bodies between simulation steps: given an object, it may replace the
    // world matrix the object (and with it its children) is drawn with, and returns true then.
    using PoseProvider = std::function<bool(const GameObject& object, Mat4& world)>;
    void setPoseProvider(PoseProvider provider) { poseProvider_ = std::move(provider); }

    // Renders one camera into an image (no UI). Sizes outside 1..kMaxImageSize give an empty
    // image; headless gives a blank image of the size. *rendered says whether it was drawn.
    Image renderCameraToImage(Camera& camera, int width, int height, bool* rendered = nullptr);
    // The last drawn window picture, with UI; an empty image when headless.
    Image captureWindow();

    // What the scene would draw now (also used by render()). With a blend below 1, every
    // object and camera is drawn that part of the way from its pose at the end of the game frame
    // before the last one to its pose now (see present).
    FrameData gather(Engine& engine, float blend = 1.0f);

    // A windowed host that runs game frames at a fixed rate and draws as often as the display
    // allows sets this: the render step of a game frame then only notes the poses, and the host
    // draws each display frame with present().
    void setPresentedByHost(bool on);
    bool presentedByHost() const { return presentedByHost_; }
    // Draws the scene between the last two game frames: blend 0 shows the one before the last,
    // 1 the last. Headless, the frame is recorded.
    void present(float blend);
    // Poses noted by the game frames, for present().
    const PoseHistory& poseHistory() const { return poses_; }

    void animate(float dt) override;
    void render() override;
    void sceneUnloaded() override {
        settings_.resetScene();
        poses_.clear();
    }

  private:
    Engine* engine() const;
    void record(Engine& engine, HeadlessRenderer& recorder);

    Engine* engine_ = nullptr;
    std::shared_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    UiDrawList ui_;
    std::function<void(UiDrawList&)> uiProvider_;
    std::function<void(std::vector<DebugLine>&)> lineProvider_;
    PoseProvider poseProvider_;
    PoseHistory poses_;
    bool presentedByHost_ = false;
    bool warnedBlankImage_ = false;
    mutable Engine* unrecordedEngine_ = nullptr;  // set by a headless render step not yet recorded
};

}  // namespace rf
