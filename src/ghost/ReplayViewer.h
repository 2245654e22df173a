#pragma once
#include <memory>
#include <string>

#include "ghost/GhostRider.h"
#include "ghost/RideRecording.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace rf {
class Label;
}

namespace rf::ghost {

// Plays a recording in its level, windowed: the ride's pose track drives a copy of the bike, the
// follow camera trails it, and the player's own bike stands aside. Space (or P) pauses, R starts
// over, 1-5 choose 0.25x, 0.5x, 1x, 2x and 4x. The level underneath runs as ever; nothing of the
// replay touches its physics.
class ReplayViewer : public EngineSystem {
  public:
    explicit ReplayViewer(RideRecording recording);

    void processInput() override;
    void animate(float dt) override;
    void sceneUnloaded() override;

    static constexpr float kSpeeds[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    float speed() const { return speed_; }
    bool paused() const { return paused_; }
    double stepShown() const { return step_; }

  private:
    void start();
    void showOverlay();

    RideRecording recording_;
    std::unique_ptr<GhostRider> rider_;
    Ref<Label> overlay_;
    double step_ = 0.0;
    float speed_ = 1.0f;
    bool paused_ = false;
};

}  // namespace rf::ghost
