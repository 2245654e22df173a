/*
 * Hands the view from a level's intro object to the main camera rig. Start looks up the rig by tag
 * and disables its rendering camera; later EnebalerMainCamera turns the rig on and this object
 * off. Both work through cameraaaaa, so Start has to run first.
 */
#include "camera/CameraaaaEnabler.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "state/SharedStatics.h"

namespace rf {

// Null when that grandchild has no Camera, so callers must check.
Camera* rigRenderingCamera(GameObject& rig) {
    return rig.transform().child(0).child(0).gameObject().getComponent<Camera>();
}

void CameraaaaEnabler::setRenderingCameraEnabled(bool enabled) {
    if (Camera* view = rigRenderingCamera(*cameraaaaa)) view->setEnabled(enabled);
}

void CameraaaaEnabler::Start() {
    GameObject* rig = GameObject::findWithTag("MainCamera");
    cameraaaaa = rig ? rig->refAs<GameObject>() : Ref<GameObject>();
    setRenderingCameraEnabled(false);
    if (Animator* intro = animms.get()) intro->setEnabled(false);
    // A respawn makes the same switch within Start, but leaves the intro animator off.
    if (shared::GameManager::isRespawn) {
        gameObject().setActive(false);
        cameraaaaa->setActive(true);
        setRenderingCameraEnabled(true);
    }
}

void CameraaaaEnabler::EnebalerMainCamera() {
    cameraaaaa->setActive(true);
    setRenderingCameraEnabled(true);
    gameObject().setActive(false);
    if (Animator* intro = animms.get()) intro->setEnabled(true);
}

void CameraaaaEnabler::describe(TypeBuilder<CameraaaaEnabler>& t) {
    t.field("cameraaaaa", &CameraaaaEnabler::cameraaaaa)
        .field("animms", &CameraaaaEnabler::animms)
        .method("EnebalerMainCamera", &CameraaaaEnabler::EnebalerMainCamera);
}

}  // namespace rf
