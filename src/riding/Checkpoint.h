#pragma once
// A checkpoint gate along a level. When the player's bike passes it, it stores the respawn
// point, marks itself and the HUD markers up to its number as reached, resets the count of
// crashes since the last checkpoint, reports the progress to analytics and plays a sound.
// It also sends the two analytics events that frame a level ("start45", "complete45").
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "state/SharedStatics.h"

namespace rf {

class Collider;
class MeshRenderer;
template <class T>
class TypeBuilder;

class Checkpoint : public Behaviour, public shared::Checkpoint {
  public:
    std::string tagToCheck = "Player";
    Color activatedColor{0.0f, 1.0f, 0.0f, 1.0f};
    Ref<MeshRenderer> objectToChangeColor;
    int cp = 0;  // 1-5 in riding order; 0 has no HUD marker
    bool isSecondMode = false;

    // `inst` and `lastCheckPoint` live in shared::Checkpoint (state/SharedStatics.h).

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void LevelStartFunnelInitilize();
    void LevelCompleteFunnelInitilize();
    void CheckPointColorChanger();

    // The level-complete event as LevelCompleteFunnelInitilize sends it; used when a level has
    // no checkpoint to send it through.
    static void sendLevelCompleteEvent();
    // "checkpoint_V" + version code + "_k" (or "_k_mode2" in the challenge mode).
    static std::string eventName(int versionCode, int k, bool secondMode);

    static void describe(TypeBuilder<Checkpoint>& t);

  private:
    void markReached(int k);
};

}  // namespace rf
