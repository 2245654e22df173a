#pragma once
// The water's splash and the coins that burst out of a set piece.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Collider;
template <class T>
class TypeBuilder;

// Water the rider rides (or falls) into: one splash at the water line (height 0) where the bike
// entered, from the level's splash template. Any collider whose tag contains "Player" counts.
class waterTrigger : public Behaviour {
  public:
    Ref<GameObject> splash;  // the splash made, once
    void OnTriggerEnter(Collider& other) override;
    static void describe(TypeBuilder<waterTrigger>& t);
};

// A coin that bursts away when it appears: tipped a little at random, then pushed along its
// forward axis and set spinning.
class AddForceOnCoins : public Behaviour {
  public:
    float force = 600.0f;
    void Awake() override;
    void Start() override;
    static void describe(TypeBuilder<AddForceOnCoins>& t);
};

}  // namespace rf
