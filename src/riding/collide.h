#pragma once
// On each wheel of the bike (its object's name contains "front" or "rear"): keeps the bike's
// ground state from the wheels' contacts and reacts to punches, bouncing balls and breakable
// objects under the wheels.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "state/SharedStatics.h"

namespace rf {

class Motorcycle_Controller;
class Collider;
struct Collision;
template <class T>
class TypeBuilder;

class collide : public Behaviour, public shared::collide {
  public:
    // Whether the front / rear wheel touches something; shared by every wheel.
    // `isFrontWheel` and `isrearWheel` live in shared::collide (state/SharedStatics.h).

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerExit(Collider& other) override;
    void OnDestroy() override;

    bool isFront() const;
    bool isRear() const;

    static void describe(TypeBuilder<collide>& t);

  private:
    void punched(GameObject& punch, Collider* punchCollider);
    void bounceOffBall();
    // The bike this wheel belongs to (nullptr when it is not on one).
    Motorcycle_Controller* ownBike() const;
    Routine releasePunch(Ref<GameObject> punch, Ref<Collider> punchCollider);

    // One release routine per punch struck; each runs to its end (a second punch within the
    // 1.5 s must not leave the first one's collider off).
    std::vector<uint64_t> punchRoutines_;
};

// The pushes a punch gives the bike in level `currentLevel`: up to two accelerations, in order.
struct PunchPushes {
    int count = 0;
    Vec3 push[2];
};
PunchPushes punchPushesFor(int currentLevel);

}  // namespace rf
