/*
 * Turns contact with an object tagged "Complete" into a finished level: the finish is marked and
 * the sound and event go out at once, while the completion itself follows three seconds later.
 */
#include "riding/MyControl.h"

#include "platform/core/TypeBuilder.h"
#include "riding/Checkpoint.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"

namespace rf {

void MyControl::describe(TypeBuilder<MyControl>& t) {
    t.method("Complete", &MyControl::Complete);
}

void MyControl::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Complete") return;
    if (riding::RidingLevel* level = riding::level()) level->markFinished();
    invoke("Complete", 3.0f);
    // Guarded separately, so a failing sound does not hold back the event below.
    guarded("complete sound", [] {
        if (AudioSource* s = riding::levelSound(CourseSound::Complete)) s->play();
    });
    guarded("level complete event", [] {
        if (Checkpoint* cp = Checkpoint::inst.get())
            cp->LevelCompleteFunnelInitilize();
        else
            Checkpoint::sendLevelCompleteEvent();
    });
}

void MyControl::Complete() {
    riding::require(riding::level()).levelComplete();
}

void MyControl::OnDestroy() {
    cancelInvoke("Complete");
}

}  // namespace rf
