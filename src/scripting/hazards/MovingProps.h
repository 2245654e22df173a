#pragma once
// Props that move on their own: turning platforms and blades, a drifting prop, a child that keeps
// its world rotation, and a prop that keeps facing the rider.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rf {

class Transform;
template <class T>
class TypeBuilder;

// Turns about its own up axis, 5 degrees a second.
class RotatePlatform : public Behaviour {
  public:
    static constexpr float kDegreesPerSecond = 5.0f;
    void Update() override;
    static void describe(TypeBuilder<RotatePlatform>&) {}
};

// Spins about its own axes at the given degrees per second.
class KunaiRotation : public Behaviour {
  public:
    float xSpeed = 0.0f;
    float ySpeed = 0.0f;
    float zSpeed = 0.0f;
    void Update() override;
    static void describe(TypeBuilder<KunaiRotation>& t);
};

// Drifts in a level direction picked at random when it starts, 0.05 m every physics step.
class Random_movement : public Behaviour {
  public:
    static constexpr float kStepFraction = 1.0f / 20.0f;
    Vec3 dir{0.0f, 0.0f, 1.0f};
    void Start() override;
    void FixedUpdate() override;
    static void describe(TypeBuilder<Random_movement>& t);
};

// Keeps the world rotation it had when it was made, whatever its parent does.
class LockRotation : public Behaviour {
  public:
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    void Awake() override;
    void LateUpdate() override;
    static void describe(TypeBuilder<LockRotation>&) {}
};

// Turns to face the rider's bike every frame.
class LookAtPlayer : public Behaviour {
  public:
    Ref<GameObject> heli;
    void Start() override;
    void Update() override;
    static void describe(TypeBuilder<LookAtPlayer>& t);
};

}  // namespace rf
