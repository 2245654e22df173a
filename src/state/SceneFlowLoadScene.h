#pragma once
// A start-up scene's timer: restores the normal time scale and, half a second after the scene
// starts, loads build index 1.
#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

class loadScene : public Behaviour {
  public:
    void Start() override;
    void OnDestroy() override;
    void Load();

    static void describe(TypeBuilder<loadScene>& t);
};

}  // namespace rf
