#pragma once
// Reveals star objects one after another on the completion panel: every `delay` seconds the next
// one is shown until `ea` stars are out.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class starFxController : public Behaviour {
  public:
    std::vector<Ref<GameObject>> stars;
    int ea = 0;          // stars to show
    float delay = 0.5f;  // seconds between two stars
    int index = 0;       // the next star to show
    float currentDelay = 0.0f;
    bool isEnd = false;

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<starFxController>& t);
};

}  // namespace rf
