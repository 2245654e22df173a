#pragma once
// Keeps its object at the middle of the parts it watches (the bike's body and the rider's torso),
// lifted a little. The bike's crash-camera target carries it: the target is a child of the bike's
// root, which never moves while its physics parts ride off, so without it a wreck camera would
// stare back at the spawn point.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class WreckFocus : public Behaviour {
  public:
    std::vector<Ref<GameObject>> parts;
    float lift = 0.3f;  // metres above the parts' middle

    void Update() override;

    static void describe(TypeBuilder<WreckFocus>& t);
};

}  // namespace rf
