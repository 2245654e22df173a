#pragma once
// Low-end device tuning: objects with performaceControl are switched off, lights with
// lightIntensity dimmed to 0.3, when the store's "devicestatus" reads "low".
#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

bool isLowEndDevice();

class performaceControl : public Behaviour {
  public:
    void Awake() override;
    static void describe(TypeBuilder<performaceControl>&) {}
};

class lightIntensity : public Behaviour {
  public:
    void Start() override;
    static void describe(TypeBuilder<lightIntensity>&) {}
};

}  // namespace rf
