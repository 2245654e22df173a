#pragma once
// The race coordinator: decides when the opponent starts riding and then holds its throttle open.
// The level sets `go_AI_bike` when the race's controls appear (and at once on a revive); races
// 1-4 also start the opponent themselves 4 s after the coordinator starts.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class AI_Manager : public Behaviour {
  public:
    static Ref<AI_Manager> instance;
    static void resetStatics();

    bool go_AI_bike = false;  // while true, the opponent is driven forward

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Go_Bike();
    void AI_Bike_Go_L1();
    void AI_Bike_Go_L4();

    static void describe(TypeBuilder<AI_Manager>& t);
};

}  // namespace rf
