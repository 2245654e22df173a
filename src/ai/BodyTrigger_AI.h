#pragma once
// The trigger volume around the opponent's rider (a child of the opponent's bike body). It notices
// the finish, reacts to a few zone tags and is pushed by the force zones like the player's rider,
// but it never crashes: touching the ground or an obstacle changes nothing.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Animator;
class AudioSource;
class Collider;
class Motorcycle_Controller_AI;
template <class T>
class TypeBuilder;

class BodyTrigger_AI : public Behaviour {
  public:
    // Set false when the trigger starts; nothing sets it true (the opponent's finish is told by
    // Motorcycle_Controller_AI::isControllable turning false).
    static bool finish;
    static Ref<BodyTrigger_AI> ins;
    static void resetStatics();

    AudioClipRef bonesCrackSound;
    AudioClipRef hitSound;
    AudioClipRef oohCrowdSound;
    Ref<Animator> MainCameraaLayers;
    Ref<AudioSource> bonesCrackSC;
    Ref<AudioSource> hitSC;
    Ref<AudioSource> oohCrowdSC;
    Ref<GameObject> FireWork;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    // ---- for scene events (no code calls them) ----
    void Fail();
    void complete();
    void NormilizeWait();

    static void describe(TypeBuilder<BodyTrigger_AI>& t);

  private:
    Motorcycle_Controller_AI* bike() const;
    void finishReached();
};

}  // namespace rf
