#pragma once
// Drives a spinning obstacle of a level with a steady angular acceleration about one world axis.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Rigidbody;
struct Collision;
template <class T>
class TypeBuilder;

class torque : public Behaviour {
  public:
    Ref<Rigidbody> rigid;
    float speed = 0.0f;
    bool isRight = false;
    bool isBack = false;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    // The world axis the obstacle spins about.
    Vec3 spinAxis() const;

    static void describe(TypeBuilder<torque>& t);
};

}  // namespace rf
