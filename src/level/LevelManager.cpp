/*
 * Sets a level scene going and reports its start and completion to analytics. Awake publishes the
 * component in inst, resets the world gravity and schedules two later steps: Insss creates the
 * level canvas, and SmallInitilizations applies the player's music and sound settings. OnDestroy
 * cancels whichever of the two is still waiting. The steps are scheduled by name, so their strings
 * have to agree with those registered in describe.
 */
#include "level/LevelManager.h"

#include "level/GameManager.h"
#include "level/LevelNumbers.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/text/Format.h"
#include "platform/ui/Slider.h"
#include "state/Statics.h"

namespace rf {

Ref<LevelManager> LevelManager::inst;

void LevelManager::resetStatics() {
    inst.reset();
}

int level::versionCode() {
    return shared::versionCode();
}

void LevelManager::Awake() {
    // A menu canvas left over from an earlier scene must not sit on top of the level.
    if (GameObject* stale = GameObject::find("Master Canves")) rf::destroy(*stale);
    // From here on, code that looks up the running level through inst gets this component; the
    // canvas is created later, in Insss, so its objects can already rely on it.
    inst = refAs<LevelManager>();
    // World gravity outlives a scene: a level left under a gravity zone's pull (or a see-saw's)
    // must not hand it to the next level's first physics steps, before its controller wakes.
    PhysicsSettings::global().setGravity(kLevelGravity);
    // Done in Awake itself, so the start marker has moved before Insss creates the canvas. Without
    // a marker the flag has no effect.
    if (positionChanger && bikePositions) bikePositions->transform().setPosition(kChangedStartPosition);
    invoke("Insss", 0.0f);
    invoke("SmallInitilizations", 2.0f);

    // The version code is part of the event name and the level number travels as a parameter: with
    // version code 12, level 3 outside challenge mode sends "level_start_12" with level_index 3.
    const AnalyticsParams params{{"level_index", level::levelInMode()}};
    const char* prefix = level::isChallenge() ? "level_challenge_start_" : "level_start_";
    Analytics::current().customEvent(text::concat(prefix, level::versionCode()), params);
}

// The canvas has to come first, because the GameManager arrives with it and the opponent bar is
// reached through that GameManager. Without a template or a GameManager the matching part is
// skipped.
void LevelManager::Insss() {
    if (GameObject* canvasTemplate = canvasIntantiate.get())
        rf::instantiate(*canvasTemplate, transform().position(), Quat(1, 0, 0, 0));
    // Switches on the slider's parent, so anything else grouped under that holder appears with the
    // bar.
    if (isAiLevel)
        if (GameManager* gm = GameManager::instance.get())
            if (Slider* bar = gm->AI_PlayerDirection.get())
                if (GameObject* holder = bar->gameObject().parentObject()) holder->setActive(true);
}

// Both settings are read when this runs, two seconds after Awake, so a change made in between
// still counts. Music is only ever stopped here, never started.
void LevelManager::SmallInitilizations() {
    if (!shared::MenuManager::musiconoff)
        if (AudioSource* music = gamePlayeAudio.get()) music->stop();
    // The flag is true when sound is on, while the listener expects true for paused, hence the
    // negation.
    AudioListener::setPaused(!shared::MenuManager::soundonoff);
}

// A challenge level sends its own event and returns. Other levels send "level_complete_" plus the
// version code, and a free ride reports levelComplete before that, so it produces two reports.
void LevelManager::CompleteAnalytics() {
    const int number = level::levelInMode();
    const AnalyticsParams params{{"level_index", number}};
    Analytics& analytics = Analytics::current();
    if (level::isChallenge()) {
        analytics.customEvent(text::concat("level_challenge_complete_", level::versionCode()), params);
        return;
    }
    if (level::isFreeRide()) analytics.levelComplete(number);
    analytics.customEvent(text::concat("level_complete_", level::versionCode()), params);
}

// Keeps a pending step from running for a level that is going away, for instance when the scene is
// left within the first two seconds. inst is not touched here; the next Awake or resetStatics
// replaces it.
void LevelManager::OnDestroy() {
    cancelInvoke("Insss");
    cancelInvoke("SmallInitilizations");
}

// The strings are independent of the C++ names. "Insss" and "SmallInitilizations" also appear in
// invoke and cancelInvoke, so a change of spelling has to be made in all of these places together.
void LevelManager::describe(TypeBuilder<LevelManager>& t) {
    t.field("bikePositions", &LevelManager::bikePositions)
        .field("completeObject", &LevelManager::completeObject)
        .field("canvasIntantiate", &LevelManager::canvasIntantiate)
        .field("mainCamera", &LevelManager::mainCamera)
        .field("lightningEffect", &LevelManager::lightningEffect)
        .field("cam", &LevelManager::cam)
        .field("checkPoints", &LevelManager::checkPoints)
        .field("CompleteSound", &LevelManager::CompleteSound)
        .field("FailedSound", &LevelManager::FailedSound)
        .field("chechkpointsound", &LevelManager::chechkpointsound)
        .field("buttonsound", &LevelManager::buttonsound)
        .field("gamePlayeAudio", &LevelManager::gamePlayeAudio)
        .field("CoinSound", &LevelManager::CoinSound)
        .field("FireWorkSound", &LevelManager::FireWorkSound)
        .field("GoodJobSound", &LevelManager::GoodJobSound)
        .field("RainSound", &LevelManager::RainSound)
        .field("ThunderSound", &LevelManager::ThunderSound)
        .field("levelTimer", &LevelManager::levelTimer)
        .field("starsTime", &LevelManager::starsTime)
        .field("Chest_Environment", &LevelManager::Chest_Environment)
        .field("Physics_Coins", &LevelManager::Physics_Coins)
        .field("Physics_Coins1", &LevelManager::Physics_Coins1)
        .field("Physics_Coins2", &LevelManager::Physics_Coins2)
        .field("positionChanger", &LevelManager::positionChanger)
        .field("isAiLevel", &LevelManager::isAiLevel)
        .field("isRainLevel", &LevelManager::isRainLevel)
        .field("isNightLevel", &LevelManager::isNightLevel)
        .field("changePosition", &LevelManager::changePosition)
        .field("thunderSounds", &LevelManager::thunderSounds)
        .field("dummyBikePos", &LevelManager::dummyBikePos)
        .field("targetFlips", &LevelManager::targetFlips)
        .field("ai_bikes", &LevelManager::ai_bikes)
        .method("Insss", &LevelManager::Insss)
        .method("SmallInitilizations", &LevelManager::SmallInitilizations)
        .method("CompleteAnalytics", &LevelManager::CompleteAnalytics);
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(LevelManager, &rf::LevelManager::resetStatics)
