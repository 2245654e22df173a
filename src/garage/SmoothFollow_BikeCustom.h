#pragma once
// The garage's close-up camera: trails one part of the shown bike the way the level's follow
// camera trails the bike, for the customisation view. A bike in the showroom never crashes, so
// there is no crash rule.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class SmoothFollow_BikeCustom : public Behaviour {
  public:
    Ref<GameObject> target;  // the part in close-up, set by the garage logic
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    void LateUpdate() override;

    static void describe(TypeBuilder<SmoothFollow_BikeCustom>& t);
};

}  // namespace rf
