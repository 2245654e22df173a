#pragma once
// Trigger behaviours that show, hide, destroy or spawn level objects.
#include "platform/core/Ref.h"
#include "scripting/TriggerBehaviour.h"

namespace rf {

template <class T>
class TypeBuilder;

// `objectToOn` waits hidden until either bike rides in.
class OnAnObject : public TriggerBehaviour {
  public:
    Ref<GameObject> objectToOn;

    OnAnObject() : TriggerBehaviour(kPlayerTag | kAiBikeTag) {}
    static void describe(TypeBuilder<OnAnObject>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// `objectToOn` is shown until the player rides in.
class OffAnObject : public TriggerBehaviour {
  public:
    Ref<GameObject> objectToOn;

    OffAnObject() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<OffAnObject>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// How long a destroyed object stays after the player rode in (it is seen to be passed).
inline constexpr float kDestroyAfterPassing = 0.7f;

// `objectToHide` is destroyed a moment after the player rides in.
class DISABLEGAMEOBJECTS : public TriggerBehaviour {
  public:
    Ref<GameObject> objectToHide;

    DISABLEGAMEOBJECTS() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<DISABLEGAMEOBJECTS>& t);

  protected:
    void act(GameObject&, uint8_t) override;
};

// The trigger's own object is destroyed a moment after the player rides in.
class disableGameObject : public TriggerBehaviour {
  public:
    disableGameObject() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<disableGameObject>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

// `objectToHide` is destroyed when the player rides in; on level 31 the level's main camera (and
// its first child) come on again.
class DisableGameObjectLevel29 : public TriggerBehaviour {
  public:
    Ref<GameObject> objectToHide;

    DisableGameObjectLevel29() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<DisableGameObjectLevel29>& t);

  protected:
    void act(GameObject&, uint8_t) override;
};

// The boats float on levels 1-20 and are gone from level 21 on.
class BoatsHiding : public StartOnlyBehaviour {
  public:
    Ref<GameObject> boats;
    static void describe(TypeBuilder<BoatsHiding>& t);

  protected:
    void begin() override;
};

// Spawns a copy of the template `ionss` at its own place, unrotated, when it starts.
class instanssss : public StartOnlyBehaviour {
  public:
    Ref<GameObject> ionss;
    static void describe(TypeBuilder<instanssss>& t);

  protected:
    void begin() override;
};

// When `isDestructable`, its object is destroyed `DestroyAfter` s after it starts.
class Destroyer : public StartOnlyBehaviour {
  public:
    bool isDestructable = false;
    float DestroyAfter = 0.0f;

    void Destruct();
    static void describe(TypeBuilder<Destroyer>& t);

  protected:
    void begin() override;
};

void registerObjectToggles();

}  // namespace rf
