#pragma once
// Keeps its object turned toward `heli`, by default the player's bike (found 1.5 s after start).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class LookAtPlane : public Behaviour {
  public:
    Ref<GameObject> heli;  // the object to face

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void FindBody();

    static void describe(TypeBuilder<LookAtPlane>& t);
};

}  // namespace rf
