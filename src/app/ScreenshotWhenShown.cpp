/*
 * Keeps polling after late updates, through frames with no UI system, until it fires.
 */
#include "app/ScreenshotWhenShown.h"

#include "platform/ui/UiSystem.h"

namespace rf {

void ScreenshotWhenShown::afterLateUpdate() {
    if (done_) return;
    UiSystem* ui = UiSystem::current();
    if (!ui || !ui->isShown(path_)) return;
    done_ = true;
    then_();
}

}  // namespace rf
