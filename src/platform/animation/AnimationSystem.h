#pragma once
#include "platform/core/Engine.h"

namespace rf {

// Advances every active, enabled Animator, Animation and CameraShaker of its engine once per
// frame, after the delayed-call pass, with the scaled frame time (time scale 0 freezes them).
class AnimationSystem : public EngineSystem {
  public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void animate(float dt) override;

  private:
    Engine& engine_;
};

}  // namespace rf
