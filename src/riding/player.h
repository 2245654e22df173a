#pragma once
// On each part of the rider's ragdoll: a hard contact of the rider's body with anything that is
// not part of the bike wrecks it.
#include "platform/core/Component.h"

namespace rf {

struct Collision;
template <class T>
class TypeBuilder;

class player : public Behaviour {
  public:
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    void DrippingWater();
    void Fail();

    static void describe(TypeBuilder<player>& t);

  private:
    void crash();
};

}  // namespace rf
