/*
 * Runs the storage permission check on named timers; its outcome is either the next scene or the
 * panel that asks. Asking schedules another check, so the panel's button leads back into the same
 * path.
 */
#include "menu/SplashScript.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/DeviceServices.h"
#include "state/SceneFlow.h"

namespace rf {

void SplashScript::Start() {
    Load();
    // The earlier of the two checks; the 3 s one repeats it if the scene is still here.
    invoke("ShowInfoPanel", 2.5f);
}

void SplashScript::OnDestroy() {
    // Drops the check by the name it was scheduled under, so that it does not fire for a destroyed
    // script.
    cancelInvoke("ShowInfoPanel");
}

void SplashScript::Load() {
    invoke("ShowInfoPanel", 3.0f);
}

void SplashScript::ShowInfoPanel() {
    if (DeviceServices::current().hasStoragePermission())
        sceneflow::loadFollowingScene();
    else
        AskPermissionPanel->setActive(true);
}

void SplashScript::RequestPermission() {
    DeviceServices::current().requestStoragePermission();
    // The answer is not awaited here; the later check finds out whether it was granted.
    Load();
}

void SplashScript::describe(TypeBuilder<SplashScript>& t) {
    t.field("AskPermissionPanel", &SplashScript::AskPermissionPanel)
        .method("Load", &SplashScript::Load)
        .method("ShowInfoPanel", &SplashScript::ShowInfoPanel)
        .method("RequestPermission", &SplashScript::RequestPermission);
}

}  // namespace rf
