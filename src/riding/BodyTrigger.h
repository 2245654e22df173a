#pragma once
// The trigger volume around the player's rider (a child of the bike body). Everything the rider
// touches passes through it: the finish, the level's special zones (told apart by tag) and, for
// anything else, the ground or an obstacle, which wrecks the bike. It also glides the camera at
// the crash and at the finish.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/SharedStatics.h"

namespace rf {

class Animator;
class AudioSource;
class Collider;
class Motorcycle_Controller;
struct Material;
template <class T>
class TypeBuilder;

class BodyTrigger : public Behaviour, public shared::BodyTrigger {
  public:
    // `finish` and `ins` live in shared::BodyTrigger (state/SharedStatics.h).

    AudioClipRef bonesCrackSound;
    AudioClipRef hitSound;
    AudioClipRef oohCrowdSound;
    Ref<Animator> MainCameraaLayers;
    Ref<AudioSource> bonesCrackSC;
    Ref<AudioSource> hitSC;
    Ref<AudioSource> oohCrowdSC;
    std::shared_ptr<Material> tubeOpeque;
    Ref<GameObject> FireWork;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // ---- public operations ----
    void stopsss();
    void Level8DownTraining();
    void NormilizeWait();
    bool CheckFlipsDone(int flips);
    void complete();
    void CallClear();
    void CallFail();
    void Failed();
    void FailedNew();
    void Fail();
    void PlayDropSound();

    // The crash sounds, also played when a rider part hits the ground.
    void playCrashSounds();

    static void describe(TypeBuilder<BodyTrigger>& t);

  private:
    // The bike that carries this trigger (nullptr when it is not on one).
    Motorcycle_Controller* bike() const;
    // True when the tag named one of the zones handled on entry.
    bool handleZoneEnter(const std::string& tag, GameObject& obj);
    void crashSequence();
    void finishSequence(GameObject& finishObject);
    void showFireworksAndCamera(GameObject& finishObject);
    void glideCameraAfterCrash();
    void glideCameraToFinish();
};

}  // namespace rf
