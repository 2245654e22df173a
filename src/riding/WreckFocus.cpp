/*
 * Each update averages the positions of the watched parts that still exist and moves the object
 * there, raised by `lift`.
 */
#include "riding/WreckFocus.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void WreckFocus::Update() {
    Vec3 sum(0.0f);
    int count = 0;
    for (const Ref<GameObject>& part : parts) {
        if (GameObject* watched = part.get()) {
            sum += watched->transform().position();
            ++count;
        }
    }
    // With no part left the object keeps its last place, and the division below never sees zero.
    if (count == 0) return;
    // Parts at heights 1 and 2 with a lift of 0.3 put the object at 1.8.
    transform().setPosition(sum / float(count) + Vec3(0.0f, lift, 0.0f));
}

void WreckFocus::describe(TypeBuilder<WreckFocus>& t) {
    t.field("parts", &WreckFocus::parts).field("lift", &WreckFocus::lift);
}

}  // namespace rf
