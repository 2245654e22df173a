/*
 * Puts the hazard behaviours into the type registry, pairing each class with a text name spelled
 * exactly like the class, odd spellings included.
 */
#include "scripting/hazards/HazardTypes.h"

#include "platform/core/TypeBuilder.h"
#include "scripting/hazards/Explosives.h"
#include "scripting/hazards/FadingLights.h"
#include "scripting/hazards/MovingProps.h"
#include "scripting/hazards/PhysicalProps.h"
#include "scripting/hazards/SeeSaw.h"
#include "scripting/hazards/ThunderLightning.h"
#include "scripting/hazards/WaterAndCoins.h"

namespace rf {

// Content refers to these behaviours by the text, so the string is the part to keep when a class
// is renamed. A new hazard class needs its own line here, next to its include above.
void registerHazardTypes() {
    registerType<EnabelTNT>("EnabelTNT");
    registerType<Bombbb>("Bombbb");
    registerType<TNTBombExplode>("TNTBombExplode");
    registerType<ThunderLightning>("ThunderLightning");
    registerType<EnableSeeSaw>("EnableSeeSaw");
    registerType<OnOrOffScript>("OnOrOffScript");
    registerType<RotatePlatform>("RotatePlatform");
    registerType<KunaiRotation>("KunaiRotation");
    registerType<Random_movement>("Random_movement");
    registerType<LockRotation>("LockRotation");
    registerType<LookAtPlayer>("LookAtPlayer");
    registerType<Level8BridgeFalling>("Level8BridgeFalling");
    registerType<AddComponenetAfterCollision>("AddComponenetAfterCollision");
    registerType<AddRigidBodyAfterCollision>("AddRigidBodyAfterCollision");
    registerType<EnabelAnimator>("EnabelAnimator");
    registerType<DisableColliderss>("DisableColliderss");
    registerType<RemoveMeshColliderMirror>("RemoveMeshColliderMirror");
    registerType<ChangeMaterialwhenCollide>("ChangeMaterialwhenCollide");
    registerType<waterTrigger>("waterTrigger");
    registerType<AddForceOnCoins>("AddForceOnCoins");
    registerType<lightScript>("lightScript");
    // The derived light is registered on its own although its describe inherits lightScript's
    // fields: inheriting shares the fields, not the name.
    registerType<lightScriptLong>("lightScriptLong");
    registerType<EffectLifetime>("EffectLifetime");
}

}  // namespace rf
