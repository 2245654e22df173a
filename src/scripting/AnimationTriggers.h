#pragma once
// Trigger behaviours that set a level's animations going (a falling log, a raft, a bridge, a
// lift) when a bike rides into them, and one that stops an animation and the follow camera.
// Switched off, an animation holds its pose.
#include <vector>

#include "platform/core/Ref.h"
#include "scripting/TriggerBehaviour.h"

namespace rf {

class Animator;
template <class T>
class TypeBuilder;

// `anim` starts `timeToEnable` s after the player rides in; then the trigger is used up, except
// on level 39 and after challenge 9.
class EnabaleAnimationWithTime : public TriggerBehaviour {
  public:
    Ref<Animator> anim;
    float timeToEnable = 0.0f;

    EnabaleAnimationWithTime() : TriggerBehaviour(kPlayerTag) {}
    void OnAnim();
    static void describe(TypeBuilder<EnabaleAnimationWithTime>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// `anim` starts `timerrr` s after the player rides in and the control panel comes back 3 s after.
class EnableAnimationWithTime : public TriggerBehaviour {
  public:
    static constexpr float kControlsBackSeconds = 3.0f;
    Ref<Animator> anim;
    float timerrr = 0.0f;

    EnableAnimationWithTime() : TriggerBehaviour(kPlayerTag) {}
    void EnalbeAnim();
    void ControlEnable();
    static void describe(TypeBuilder<EnableAnimationWithTime>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// Either bike riding in shows `anim`'s object and starts it; used up except on the levels that
// re-arm animation starters.
class EnabeleAnimation : public TriggerBehaviour {
  public:
    Ref<Animator> anim;

    EnabeleAnimation() : TriggerBehaviour(kPlayerTag | kAiBikeTag) {}
    void PlayNow();
    static void describe(TypeBuilder<EnabeleAnimation>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override { PlayNow(); }
    bool usedUp() const override;
};

// The player riding in starts the animation of `animatedObj`; used up like EnabeleAnimation.
class PlayAnimation : public TriggerBehaviour {
  public:
    Ref<GameObject> animatedObj;

    PlayAnimation() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<PlayAnimation>& t);

  protected:
    void act(GameObject&, uint8_t) override;
    bool usedUp() const override;
};

// The animation of `ObjectToAnimate` waits switched off until the player rides in.
class EnablEAnimator : public TriggerBehaviour {
  public:
    Ref<GameObject> ObjectToAnimate;

    EnablEAnimator() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<EnablEAnimator>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// `animatedObj` waits switched off until the player rides in.
class GenericAnimatorEnabler : public TriggerBehaviour {
  public:
    Ref<Animator> animatedObj;

    GenericAnimatorEnabler() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<GenericAnimatorEnabler>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// A single animation started by anything that enters: a body, a wheel, an opponent, a prop.
// Also the common shape of the starters below, which differ only in the tag they wait for and
// whether the animation waits switched off.
class EnableAnimLevel3 : public TriggerBehaviour {
  public:
    Ref<Animator> anim;

    EnableAnimLevel3() : EnableAnimLevel3(kAnyCollider, true) {}
    static void describe(TypeBuilder<EnableAnimLevel3>& t);

  protected:
    EnableAnimLevel3(uint8_t tags, bool waitsSwitchedOff)
        : TriggerBehaviour(tags), waitsSwitchedOff_(waitsSwitchedOff) {}
    void begin() override;
    void act(GameObject&, uint8_t) override;

  private:
    bool waitsSwitchedOff_;
};

// A wheel rolling onto the log sets `stoneJump` going.
class ANimatedLoggg : public EnableAnimLevel3 {
  public:
    ANimatedLoggg() : EnableAnimLevel3(kTyreTag, false) {}
    static void describe(TypeBuilder<ANimatedLoggg>& t);
};

// The player riding onto the raft sets it going.
class enableRaftAnim : public EnableAnimLevel3 {
  public:
    enableRaftAnim() : EnableAnimLevel3(kPlayerTag, false) {}
    static void describe(TypeBuilder<enableRaftAnim>& t);
};

// The two animations `anim[0]` and `anim[1]` wait switched off until the player rides in.
class AnimaionEnablerForLevel22 : public TriggerBehaviour {
  public:
    std::vector<Ref<Animator>> anim;

    AnimaionEnablerForLevel22() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<AnimaionEnablerForLevel22>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// The player riding in stops `anim` and switches off the level's main camera (a set camera of
// the level takes over); used up.
class DisableAnimation : public TriggerBehaviour {
  public:
    Ref<Animator> anim;
    Ref<GameObject> cams;

    DisableAnimation() : TriggerBehaviour(kPlayerTag, FiresOnce::Yes) {}
    static void describe(TypeBuilder<DisableAnimation>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

void registerAnimationTriggers();

}  // namespace rf
