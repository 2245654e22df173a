/*
 * Both behaviours consult the stored status through one shared function as they start up, so
 * objects already running do not follow a later change.
 */
#include "menu/performaceControl.h"

#include "platform/render/Light.h"
#include "state/Keys.h"

namespace rf {

bool isLowEndDevice() {
    return state::get(keys::devicestatus) == "low";
}

void performaceControl::Awake() {
    if (isLowEndDevice()) gameObject().setActive(false);
}

void lightIntensity::Start() {
    if (!isLowEndDevice()) return;
    if (Light* light = gameObject().getComponent<Light>()) light->intensity = 0.3f;
}

}  // namespace rf
