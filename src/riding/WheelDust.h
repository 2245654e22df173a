#pragma once
// Kicks dust up behind a wheel while it turns on the ground: puffs of the effect on this object
// start at the tyre's contact patch, more the faster the tread moves, none while the wheel is off
// the ground or stands still. Each puff takes the colour of the ground's GroundDust.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Rigidbody;
class ParticleSystem;
template <class T>
class TypeBuilder;

class WheelDust : public Behaviour {
  public:
    Ref<Rigidbody> wheel;
    float wheelRadius = 0.3f;
    // How far below the tyre the ground may be and still count as touched (suspension, bumps).
    float reach = 0.12f;
    // Tread speed (metres per second) below which the tyre throws nothing.
    float minTreadSpeed = 1.0f;
    float puffsPerMetre = 3.0f;  // of tread rolled
    float maxPuffsPerSecond = 45.0f;
    Color color{0.78f, 0.68f, 0.52f, 1.0f};  // on ground that names no dust colour

    void Awake() override;
    void Update() override;

    // Puffs per second for the wheel as it is now: 0 in the air or standing.
    float puffRate();

    static void describe(TypeBuilder<WheelDust>& t);

  private:
    ParticleSystem* dust_ = nullptr;
    uint32_t groundMask_ = 0;  // what the tyre can stand on: everything but the bikes and riders
    float owed_ = 0.0f;        // puffs earned but not yet emitted
};

}  // namespace rf
