#pragma once
// A finish trigger that completes the level directly, without the race or flip rules of the
// rider trigger.
#include "platform/core/Component.h"

namespace rf {

class Collider;
template <class T>
class TypeBuilder;

class MyControl : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;
    void Complete();

    static void describe(TypeBuilder<MyControl>& t);
};

}  // namespace rf
