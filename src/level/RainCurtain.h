#pragma once
// Keeps a rain emitter over the stretch of course the camera looks at: it follows the main
// camera along the course, `ahead` metres in front of it and `height` metres above it. The drops
// fall in the world, so they stay where they fall while the emitter moves on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class RainCurtain : public Behaviour {
  public:
    float ahead = 6.0f;
    float height = 12.0f;

    void LateUpdate() override;

    static void describe(TypeBuilder<RainCurtain>& t);

  private:
    Ref<GameObject> camera_;
};

}  // namespace rf
