#pragma once
// A timed screen: after `screenTime` seconds of game time it switches itself off and
// `targetTimedScreen` on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class GT_CanvasController : public Behaviour {
  public:
    bool isTimedScreen = false;
    float screenTime = 3.0f;
    Ref<GameObject> targetTimedScreen;
    float startTime = 0.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void SetupCanvas();

    static void describe(TypeBuilder<GT_CanvasController>& t);
};

}  // namespace rf
