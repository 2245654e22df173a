/*
 * Notes the time when the screen starts or is enabled, then swaps it for the next screen once the
 * wait is over.
 */
#include "menu/GT_CanvasController.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void GT_CanvasController::Start() {
    SetupCanvas();
}
void GT_CanvasController::OnEnable() {
    // Each new showing begins a full wait.
    SetupCanvas();
}
void GT_CanvasController::SetupCanvas() {
    startTime = Time::time();
}

void GT_CanvasController::Update() {
    if (!isTimedScreen) return;
    GameObject* next = targetTimedScreen.get();
    // Without a target the screen stays on. Started at 10 s with a wait of 3, it switches at 13.
    if (!next || Time::time() < startTime + screenTime) return;
    gameObject().setActive(false);
    next->setActive(true);
}

void GT_CanvasController::describe(TypeBuilder<GT_CanvasController>& t) {
    t.field("isTimedScreen", &GT_CanvasController::isTimedScreen)
        .field("screenTime", &GT_CanvasController::screenTime)
        .field("targetTimedScreen", &GT_CanvasController::targetTimedScreen)
        .field("startTime", &GT_CanvasController::startTime)
        .method("SetupCanvas", &GT_CanvasController::SetupCanvas);
}

}  // namespace rf
