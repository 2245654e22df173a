#pragma once
// A lightning strike the rider sets off by riding into its trigger: the light flashes, the
// level's other sounds go quiet under the thunder for a few seconds, then come back. It strikes
// once per run.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Collider;
template <class T>
class TypeBuilder;

class ThunderLightning : public Behaviour {
  public:
    static constexpr float kFlashSeconds = 1.0f;
    static constexpr float kQuietAfterFlash = 3.0f;
    static constexpr float kEngineWhileQuiet = 0.2f;
    static constexpr float kEngineAfter = 0.4f;

    Ref<GameObject> thunderLight;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void PlaySound();
    void LightningOff();
    void ResetOtherSounds();
    void OnDestroy() override { cancelInvoke(); }
    static void describe(TypeBuilder<ThunderLightning>& t);
};

}  // namespace rf
