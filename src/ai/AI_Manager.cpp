/*
 * Lets the opponent go and keeps it going. Start calls Go_Bike, which may schedule a delayed call
 * by name; that call raises go_AI_bike, and from then on Update orders the throttle open every
 * frame. The names given to invoke must match those bound in describe.
 */
#include "ai/AI_Manager.h"

#include "ai/RaceLevel.h"
#include "platform/core/TypeBuilder.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {

Ref<AI_Manager> AI_Manager::instance;

void AI_Manager::resetStatics() {
    instance.reset();
}

void AI_Manager::describe(TypeBuilder<AI_Manager>& t) {
    t.field("go_AI_bike", &AI_Manager::go_AI_bike)
        .method("Go_Bike", &AI_Manager::Go_Bike)
        .method("AI_Bike_Go_L1", &AI_Manager::AI_Bike_Go_L1)
        .method("AI_Bike_Go_L4", &AI_Manager::AI_Bike_Go_L4);
}

void AI_Manager::Start() {
    instance = refAs<AI_Manager>();
    Go_Bike();
}

void AI_Manager::Go_Bike() {
    constexpr float kStartDelay = 4.0f;
    if (shared::MenuManager::CurrentLevel == 1) invoke("AI_Bike_Go_L1", kStartDelay);
    if (shared::MenuManager::CurrentLevel >= 61) {
        // From level 61 on, the race number decides: 1 to 4 start the timer, while a race of 5
        // schedules nothing and waits for go_AI_bike to be set from outside.
        const int race = shared::MenuManager::CurrentLevelThirdMode;
        if (race == 1)
            invoke("AI_Bike_Go_L1", kStartDelay);
        else if (race >= 2 && race <= 4)
            invoke("AI_Bike_Go_L4", kStartDelay);
    }
}

void AI_Manager::AI_Bike_Go_L1() {
    go_AI_bike = true;
}

void AI_Manager::AI_Bike_Go_L4() {
    go_AI_bike = true;
}

void AI_Manager::Update() {
    if (!go_AI_bike) return;
    if (ai::RaceLevel* race = ai::raceLevel()) race->isThrottledefineForAI(true);
}

void AI_Manager::OnDestroy() {
    cancelInvoke("AI_Bike_Go_L1");
    cancelInvoke("AI_Bike_Go_L4");
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(AI_Manager, &rf::AI_Manager::resetStatics)
