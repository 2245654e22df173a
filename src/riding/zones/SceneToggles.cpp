/*
 * Switches animations, pop-ups and models on in response to touches, activation or scene start. A
 * tyre's touch and its trigger entry share one path, a pop-up schedules its own hiding, and the
 * helicopter picks its models from the shared bike numbers. References that may be unset are
 * handled where they are used, so one missing object doesn't stop the rest of the scene.
 */
#include "riding/zones/SceneToggles.h"

#include <string>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "riding/RidingPlatform.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {

// ---- Bikeeeee --------------------------------------------------------------------------------

void Bikeeeee::describe(TypeBuilder<Bikeeeee>& t) {
    t.field("anim", &Bikeeeee::anim);
}

void Bikeeeee::Start() {
    // The animator is held here rather than in the scene data, so it waits even if it was left
    // enabled there.
    guarded(this, "waiting animation", [&] { riding::require(anim.get()).setEnabled(false); });
}

void Bikeeeee::OnTriggerEnter(Collider& other) {
    touchedBy(other.gameObject());
}

void Bikeeeee::OnCollisionEnter(const Collision& collision) {
    touchedBy(riding::otherObject(collision));
}

void Bikeeeee::touchedBy(const GameObject& other) {
    // Nothing disables the animator again, so further touches leave it running.
    if (other.tag != "tyre") return;
    guarded(this, "animation a tyre starts", [&] { riding::require(anim.get()).setEnabled(true); });
}

// ---- flipDisable -----------------------------------------------------------------------------

void flipDisable::describe(TypeBuilder<flipDisable>& t) {
    // invoke() and cancelInvoke() refer to the method by this name, so all three strings must
    // agree.
    t.method("HideAgain", &flipDisable::HideAgain);
}

void flipDisable::OnEnable() {
    // A delayed call outlives the deactivation: one left from an earlier showing would cut this
    // one short.
    cancelInvoke("HideAgain");
    invoke("HideAgain", kShownSeconds);
}

void flipDisable::HideAgain() {
    gameObject().setActive(false);
}

// ---- Level31StableBikeInHeli -----------------------------------------------------------------

Ref<Level31StableBikeInHeli> Level31StableBikeInHeli::ins;

// The static reference outlives the scene's objects, so it is cleared with the other registered
// statics.
void Level31StableBikeInHeli::resetStatics() {
    ins.reset();
}
RF_REGISTER_STATICS_RESET(Level31StableBikeInHeli, &Level31StableBikeInHeli::resetStatics)

void Level31StableBikeInHeli::describe(TypeBuilder<Level31StableBikeInHeli>& t) {
    t.field("objectToOn", &Level31StableBikeInHeli::objectToOn);
}

void Level31StableBikeInHeli::Awake() {
    // A later instance replaces an earlier one.
    ins = refAs<Level31StableBikeInHeli>();
}

void Level31StableBikeInHeli::Start() {
    // When both numbers are equal the same model is simply activated twice. Models of other bikes
    // aren't switched off here.
    for (int bike : {shared::MenuManager::CurrentBike, shared::MenuManager::bikeindex}) {
        // The range is checked before indexing: with three entries, number 2 is the last valid
        // one, and 3 or -1 gives no model and a warning.
        GameObject* model =
            bike >= 0 && bike < static_cast<int>(objectToOn.size()) ? objectToOn[bike].get() : nullptr;
        if (model)
            model->setActive(true);
        else
            log::warn(describe() + ": no helicopter model for bike " + std::to_string(bike));
    }
}

}  // namespace rf
