/*
 * Passes trigger entries on to the level's GameManager, which owns the on-screen controls, or sets
 * the override flag on the player's controller. HideandShowControls differs: it waits for no
 * entry, but hides the buttons in begin() and queues their return by method name.
 */
#include "scripting/ControlTriggers.h"

#include "level/GameManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsSettings.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {

void EnableControls::act(GameObject&, uint8_t) {
    level().EnableControl();
    // Without the object, gravity stays as the level has set it.
    if (!colidessss) return;
    colidessss->setActive(false);
    // This is the global setting, so it changes the fall of other bodies that use world gravity
    // too, not just the bike.
    PhysicsSettings::global().setGravity(Vec3(0.0f, -10.0f, 0.0f));
}

void EnableControls::describe(TypeBuilder<EnableControls>& t) {
    t.field("colidessss", &EnableControls::colidessss);
}

void DisableControls::act(GameObject&, uint8_t) {
    level().DiscableControl();
}

void ShowControls::act(GameObject&, uint8_t) {
    level().ShowControls();
}

void HideControl::act(GameObject&, uint8_t) {
    level().HideControls();
}

void HideandShowControls::begin() {
    level().HideControls();
    // The string must match the name registered in describe().
    later("showControls", kHiddenSeconds);
}

void HideandShowControls::showControls() {
    level().ShowControls();
}

void HideandShowControls::describe(TypeBuilder<HideandShowControls>& t) {
    t.method("showControls", &HideandShowControls::showControls);
}

void EnableControlsOverride::act(GameObject&, uint8_t) {
    // A lasting flag, not a timed one: it holds after the bike leaves the zone, until something
    // such as DisableControlsOverride clears it.
    Motorcycle_Controller::instance->is_OverrideControls = true;
}

void DisableControlsOverride::act(GameObject&, uint8_t) {
    Motorcycle_Controller::instance->is_OverrideControls = false;
}

void EnabeleButtonsLevel11::act(GameObject&, uint8_t) {
    GameManager& gm = level();
    gm.ShowControls();
    gm.EnaableControlLevel11();
    // `objss` has to be set, unlike the optional `colidessss` of EnableControls.
    objss->setActive(false);
}

void EnabeleButtonsLevel11::describe(TypeBuilder<EnabeleButtonsLevel11>& t) {
    t.field("objss", &EnabeleButtonsLevel11::objss);
}

void registerControlTriggers() {
    registerType<EnableControls>("EnableControls");
    registerType<DisableControls>("DisableControls");
    registerType<ShowControls>("ShowControls");
    registerType<HideControl>("HideControl");
    registerType<HideandShowControls>("HideandShowControls");
    registerType<EnableControlsOverride>("EnableControlsOverride");
    registerType<DisableControlsOverride>("DisableControlsOverride");
    registerType<EnabeleButtonsLevel11>("EnabeleButtonsLevel11");
}

}  // namespace rf
