/*
 * Reveals stars by a countdown that is set again after each star; the first expiry with no star
 * left to show ends the sequence.
 */
#include "level/StarFxController.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void starFxController::Start() {
    for (size_t i = 0; i < stars.size() && i < 3; ++i)
        if (GameObject* s = stars[i].get()) s->setActive(false);
    isEnd = false;
    index = 0;
    currentDelay = delay;
}

void starFxController::Update() {
    if (isEnd) return;
    currentDelay -= Time::deltaTime();
    if (currentDelay > 0.0f) return;
    // With ea at 2 and a delay of 0.5, stars appear at about 0.5 and 1.0 s and isEnd is set near
    // 1.5 s.
    if (index < ea && index < static_cast<int>(stars.size())) {
        if (GameObject* s = stars[index].get()) s->setActive(true);
        ++index;
        currentDelay = delay;
    } else {
        isEnd = true;
        index = 0;
    }
}

void starFxController::describe(TypeBuilder<starFxController>& t) {
    t.field("stars", &starFxController::stars)
        .field("ea", &starFxController::ea)
        .field("delay", &starFxController::delay)
        .field("isEnd", &starFxController::isEnd);
}

}  // namespace rf
