/*
 * Switches, destroys or spawns level objects, some when the behaviour starts and some when a bike
 * rides into its trigger. Start-time work sits in `begin` and entry work in `act`; the base class
 * runs both guarded, so a missing reference costs only that step. No trigger here is one-shot, so
 * `act` runs again on each accepted entry and must bear repetition. The `describe` functions bind
 * fields and delayed methods by name.
 */
#include "scripting/ObjectToggles.h"

#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "scripting/LevelConditions.h"

namespace rf {

void OnAnObject::begin() {
    if (objectToOn) objectToOn->setActive(false);
}

void OnAnObject::act(GameObject&, uint8_t) {
    if (objectToOn) objectToOn->setActive(true);
}

void OnAnObject::describe(TypeBuilder<OnAnObject>& t) {
    t.field("objectToOn", &OnAnObject::objectToOn);
}

void OffAnObject::begin() {
    objectToOn->setActive(true);
}

void OffAnObject::act(GameObject&, uint8_t) {
    objectToOn->setActive(false);
}

void OffAnObject::describe(TypeBuilder<OffAnObject>& t) {
    t.field("objectToOn", &OffAnObject::objectToOn);
}

// Riding in again (a second collider of the bike, a revive) finds the object already gone.
void DISABLEGAMEOBJECTS::act(GameObject&, uint8_t) {
    if (objectToHide) rf::destroy(*objectToHide, kDestroyAfterPassing);
}

void DISABLEGAMEOBJECTS::describe(TypeBuilder<DISABLEGAMEOBJECTS>& t) {
    t.field("objectToHide", &DISABLEGAMEOBJECTS::objectToHide);
}

// The target is the trigger's own object, so no reference needs testing; the trigger stays live
// during the delay.
void disableGameObject::act(GameObject&, uint8_t) {
    rf::destroy(gameObject(), kDestroyAfterPassing);
}

void DisableGameObjectLevel29::act(GameObject&, uint8_t) {
    if (objectToHide) rf::destroy(*objectToHide);
    // The level test follows the destroy, so the object goes on every level and only the camera
    // step is limited to 31.
    if (!scripting::playingLevel(31)) return;
    GameObject& camera = *LevelManager::inst->mainCamera;
    camera.setActive(true);
    // The child is activated separately because its own flag may be off even when its parent is
    // on.
    camera.transform().child(0).gameObject().setActive(true);
}

void DisableGameObjectLevel29::describe(TypeBuilder<DisableGameObjectLevel29>& t) {
    t.field("objectToHide", &DisableGameObjectLevel29::objectToHide);
}

void BoatsHiding::begin() {
    boats->setActive(scripting::boatsShown());
}

void BoatsHiding::describe(TypeBuilder<BoatsHiding>& t) {
    t.field("boats", &BoatsHiding::boats);
}

void instanssss::begin() {
    // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
    rf::instantiate(*ionss, transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void instanssss::describe(TypeBuilder<instanssss>& t) {
    t.field("ionss", &instanssss::ionss);
}

void Destroyer::begin() {
    // The name must match the one registered in `describe`; if the object goes sooner, the base
    // class cancels the call.
    if (isDestructable) later("Destruct", DestroyAfter);
}

void Destroyer::Destruct() {
    rf::destroy(gameObject());
}

void Destroyer::describe(TypeBuilder<Destroyer>& t) {
    t.field("isDestructable", &Destroyer::isDestructable)
        .field("DestroyAfter", &Destroyer::DestroyAfter)
        .method("Destruct", &Destroyer::Destruct);
}

void registerObjectToggles() {
    registerType<OnAnObject>("OnAnObject");
    registerType<OffAnObject>("OffAnObject");
    registerType<DISABLEGAMEOBJECTS>("DISABLEGAMEOBJECTS");
    registerType<disableGameObject>("disableGameObject");
    registerType<DisableGameObjectLevel29>("DisableGameObjectLevel29");
    registerType<BoatsHiding>("BoatsHiding");
    registerType<instanssss>("instanssss");
    registerType<Destroyer>("Destroyer");
}

}  // namespace rf
