/*
 * Runs one lightning strike as a chain of timed calls, started by a collider tagged "Player".
 * Entering the trigger shows the light and turns sounds down; one second later the light goes off
 * and the thunder plays, and three seconds after that the sounds are reset. The calls are made by
 * method name, so the strings must match the names in describe.
 */
#include "scripting/hazards/ThunderLightning.h"

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "scripting/hazards/HazardHelpers.h"

namespace rf {

namespace {
void setEngineVolume(float volume) {
    Motorcycle_Controller* bike = Motorcycle_Controller::instance.get();
    // The engine's sound sits on the object of the bike's rigid body; with no bike, body or source
    // the volume is left as it is.
    Rigidbody* body = bike ? bike->body.get() : nullptr;
    if (!body) return;
    if (AudioSource* engine = body->gameObject().getComponent<AudioSource>()) engine->setVolume(volume);
}

void setVolume(const Ref<AudioSource>& source, float volume) {
    if (AudioSource* s = source.get()) s->setVolume(volume);
}
}  // namespace

void ThunderLightning::Start() {
    if (hazards::isShowing(thunderLight)) hazards::setShown(thunderLight, false);
}

void ThunderLightning::OnTriggerEnter(Collider& other) {
    if (!hazards::tagIs(other, "Player")) return;
    hazards::setShown(thunderLight, true);
    invoke("LightningOff", kFlashSeconds);
    invoke("PlaySound", kFlashSeconds);
    // One strike per run: the trigger goes dead.
    if (BoxCollider* trigger = gameObject().getComponent<BoxCollider>()) trigger->setEnabled(false);
    setEngineVolume(kEngineWhileQuiet);
    if (GameManager* gm = GameManager::instance.get()) gm->SoundsOff();
    if (LevelManager* lm = LevelManager::inst.get()) {
        setVolume(lm->CompleteSound, 0.25f);
        setVolume(lm->RainSound, 0.15f);
        setVolume(lm->gamePlayeAudio, 0.1f);
    }
}

void ThunderLightning::PlaySound() {
    LevelManager* lm = LevelManager::inst.get();
    if (AudioSource* thunder = lm ? lm->ThunderSound.get() : nullptr) thunder->play();
}

void ThunderLightning::LightningOff() {
    hazards::setShown(thunderLight, false);
    // Timed from here rather than from the strike, so the reset comes 1 + 3 = 4 seconds after the
    // rider enters.
    invoke("ResetOtherSounds", kQuietAfterFlash);
}

void ThunderLightning::ResetOtherSounds() {
    // A fixed 0.4, not the volume the engine had before the strike.
    setEngineVolume(kEngineAfter);
    if (GameManager* gm = GameManager::instance.get()) gm->SoundsOn();
}

void ThunderLightning::describe(TypeBuilder<ThunderLightning>& t) {
    t.field("thunderLight", &ThunderLightning::thunderLight)
        .method("PlaySound", &ThunderLightning::PlaySound)
        .method("LightningOff", &ThunderLightning::LightningOff)
        .method("ResetOtherSounds", &ThunderLightning::ResetOtherSounds);
}

}  // namespace rf
