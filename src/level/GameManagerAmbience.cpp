// GameManager: the level's ambience. The sky and ambient light of day, night and rain levels,
// the bike's headlight, the rain with its drips on the rider, and the lightning storm whose
// flashes silence the level's music and jingles for a moment.
#include <array>
#include <functional>

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/LevelNumbers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Random.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {

namespace {
// Picks a level's sky and ambient colours from its number and, for night levels, turns on the
// bike's headlight half a second later. In rain levels WaterDripping starts the drips, the rain
// sound and a storm that runs on delayed calls by name. PlayLightning shows the flash and mutes
// the other sounds, PlaySound adds the thunder, LightningOff ends the flash and ResetOtherSounds
// brings the sounds back. The wait for the next flash is kept in interval, which the clock's
// Update counts down while intervalTime is set. Objects that can't be found are skipped.
enum class Sky { Own, Day, Night, Rain };

// The sky a level is set under; a race takes none from here (race 2 is made night at the end of
// the start-up).
Sky skyOfLevel() {
    // Free ride and the other modes number their levels separately, so the same number can mean
    // another sky: 4 is day in free ride and also in a challenge, but 3 and 8 are night here while
    // challenge 8 is day.
    if (level::isFreeRide()) {
        switch (level::currentLevel()) {
            case 3:
            case 8:
            case 16:
            case 18:
                return Sky::Night;
            case 4:
            case 12:
            case 17:
            case 23:
            case 24:
                return Sky::Day;
            case 6:
            case 10:
                return Sky::Rain;
            default:
                return Sky::Own;
        }
    }
    switch (level::challengeLevel()) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 9:
            return Sky::Night;
        case 2:
        case 4:
        case 6:
        case 8:
            return Sky::Day;
        default:
            return Sky::Own;
    }
}

void setSky(const std::shared_ptr<Material>& sky, const Color& above, const Color& horizon,
            const Color& below) {
    RenderSettings& settings = RenderSettings::active();
    settings.skybox = sky;
    settings.ambientSkyColor = above;
    settings.ambientEquatorColor = horizon;
    settings.ambientGroundColor = below;
}

// Seconds to the next flash: the three-star time over 6 or 7, in whole seconds.
float nextLightningInterval() {
    // Both operands are ints, so the fraction is dropped: a starsTime of 90 gives 15 or 12
    // seconds. Below 6, or with no LevelManager, the result is 0, and Update doesn't count down
    // from 0.
    const int starsTime = LevelManager::inst ? LevelManager::inst->starsTime : 0;
    return static_cast<float>(starsTime / Random::range(6, 8));
}

// Searches depth first: a child's own components, then its subtree, then the next sibling. An
// inactive child is skipped with everything beneath it. The type name has to match exactly, and
// the returned pointer is borrowed from the scene.
GameObject* firstActiveWithComponent(const Transform& node, const std::string& typeName) {
    for (const std::shared_ptr<GameObject>& child : node.children()) {
        if (!child->activeSelf()) continue;
        for (const std::shared_ptr<Component>& c : child->components())
            if (c->typeName() == typeName) return child.get();
        if (GameObject* found = firstActiveWithComponent(child->transform(), typeName)) return found;
    }
    return nullptr;
}

// Starts the same search at each active scene root, testing the root itself before its children,
// since the overload above looks only below the node it is given.
GameObject* firstActiveWithComponent(const std::string& typeName) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    for (const std::shared_ptr<GameObject>& root : engine->roots()) {
        if (!root->activeSelf()) continue;
        for (const std::shared_ptr<Component>& c : root->components())
            if (c->typeName() == typeName) return root.get();
        if (GameObject* found = firstActiveWithComponent(root->transform(), typeName)) return found;
    }
    return nullptr;
}

// The scene objects of the sounds a lightning flash silences.
std::array<GameObject*, 8> silencedByLightning() {
    // Every slot starts as null and stays so when its source is unset, which is why SoundsOff and
    // SoundsOn test each entry. The list is rebuilt on each call, so no object pointers are held
    // between the flash and the return of the sounds.
    std::array<GameObject*, 8> out{};
    LevelManager* lm = LevelManager::inst.get();
    if (!lm) return out;
    const std::array<const Ref<AudioSource>*, 8> sources = {
        &lm->CompleteSound, &lm->FailedSound,   &lm->chechkpointsound, &lm->buttonsound,
        &lm->CoinSound,     &lm->FireWorkSound, &lm->GoodJobSound,     &lm->gamePlayeAudio};
    for (size_t i = 0; i < sources.size(); ++i)
        if (AudioSource* s = sources[i]->get()) out[i] = &s->gameObject();
    return out;
}
}  // namespace

// ---- sky ----

void GameManager::applySky() {
    switch (skyOfLevel()) {
        case Sky::Own:
            return;
        case Sky::Day:
            setSky(skyboxDAy, DaySkyColour, DayEquator, DayGround);
            return;
        case Sky::Rain:
            // Rain has a skybox of its own but shares the three ambient colours of day, so
            // changing those colours alters both.
            setSky(skyRainy, DaySkyColour, DayEquator, DayGround);
            return;
        case Sky::Night:
            applyNightSky();
            // Only challenge night levels lose the water object, and only the first active match
            // is switched off.
            if (level::isChallenge())
                if (GameObject* water = firstActiveWithComponent("waterTrigger")) water->setActive(false);
            invoke("HeadlightOn", 0.5f);
            return;
    }
}

void GameManager::applyNightSky() {
    setSky(skyboxNight2, NightSkyColour, NightEquator, NightGround);
}

// ---- the bike ----

GameObject* GameManager::bikeBodyObject() const {
    // The controller's rigidbody is preferred; the child named "Body" under playerBike is the
    // fallback while no controller or body is set. Callers must allow for null when neither
    // exists.
    if (Motorcycle_Controller* bike = motorcycle.get())
        if (Rigidbody* body = bike->body.get()) return &body->gameObject();
    if (GameObject* root = playerBike.get())
        if (Transform* body = root->transform().find("Body")) return &body->gameObject();
    return nullptr;
}

void GameManager::activateOnBikeBody(const char* childName) {
    GameObject* body = bikeBodyObject();
    Transform* child = body ? body->transform().find(childName) : nullptr;
    if (!child) {
        log::warn(std::string("the bike's body has no \"") + childName + "\"");
        return;
    }
    child->gameObject().setActive(true);
}

void GameManager::setBikeBodyVolume(float volume) {
    if (GameObject* body = bikeBodyObject())
        if (AudioSource* engine = body->getComponent<AudioSource>()) engine->setVolume(volume);
}

void GameManager::HeadlightOn() {
    activateOnBikeBody("FlashLight");
}

// ---- rain and lightning ----

void GameManager::WaterDripping() {
    LevelManager* lm = LevelManager::inst.get();
    // Outside rain levels nothing below may run, as this is where the storm gets its first flash.
    if (!lm || !lm->isRainLevel) return;
    activateOnBikeBody("WaterDripEffect");
    if (AudioSource* rain = lm->RainSound.get()) rain->setEnabled(true);
    show(rainSwitch, true);
    // Level 6 gets its first flash sooner, and this branch leaves intervalTime alone. The other
    // rain levels also arm the countdown that lets Update call PlayLightning again.
    if (level::currentLevel() == 6) {
        invoke("PlayLightning", 2.0f);
    } else {
        invoke("PlayLightning", 5.0f);
        interval = nextLightningInterval();
        intervalTime = true;
    }
}

void GameManager::PlayLightning() {
    LevelManager* lm = LevelManager::inst.get();
    if (lm) show(lm->lightningEffect, true);
    // Timeline from the flash: thunder at 0.5 s, flash off at 1 s, and the other sounds back at 4
    // s, because LightningOff adds 3 s of its own. The names are looked up as strings, so renaming
    // a method means changing them too.
    invoke("LightningOff", 1.0f);
    invoke("PlaySound", 0.5f);
    SoundsOff();
    setBikeBodyVolume(0.25f);
    // Sets the wait anew at each flash; without this the interval would stay at or below zero and
    // Update would not fire another.
    interval = nextLightningInterval();
}

void GameManager::LightningOff() {
    if (LevelManager* lm = LevelManager::inst.get()) show(lm->lightningEffect, false);
    invoke("ResetOtherSounds", 3.0f);
}

void GameManager::PlaySound() {
    const int L = level::currentLevel();
    // Thunder is limited to levels 6 and 10, the two that skyOfLevel gives the rain sky in free
    // ride.
    if (L != 6 && L != 10) return;
    LevelManager* lm = LevelManager::inst.get();
    if (!lm || lm->thunderSounds.empty()) return;
    AudioSource* thunder = lm->ThunderSound.get();
    if (!thunder) return;
    // The upper bound is exclusive, so with 3 clips the index is 0 to 2. The empty test above
    // keeps the range from being empty.
    thunder->setClip(lm->thunderSounds[Random::range(0, static_cast<int>(lm->thunderSounds.size()))]);
    thunder->play();
}

void GameManager::ResetOtherSounds() {
    // Doubles the 0.25 set by PlayLightning; the volume from before the flash isn't remembered, so
    // 0.5 is always what the bike returns to.
    setBikeBodyVolume(0.5f);
    SoundsOn();
}

// ---- silencing ----

void GameManager::SoundsOff() {
    for (GameObject* o : silencedByLightning())
        if (o) o->setActive(false);
}

void GameManager::SoundsOn() {
    // Wakes all the listed objects, including any that were already inactive before the flash.
    for (GameObject* o : silencedByLightning())
        if (o) o->setActive(true);
    // The music starts again as its object wakes; a player who switched the music off keeps it off.
    if (!shared::MenuManager::musiconoff) stopLevelMusic();
}

void GameManager::RainOnOff() {
    GameObject* rain = GameObject::find("TB");
    if (!rain || rain->transform().childCount() < 2) {
        log::warn("no rain objects under \"TB\" to switch");
        return;
    }
    // The first child decides the new state for both, so a pair that has drifted apart falls back
    // in step: first on and second off gives both off.
    const bool on = !rain->transform().child(0).gameObject().activeSelf();
    rain->transform().child(0).gameObject().setActive(on);
    rain->transform().child(1).gameObject().setActive(on);
}

}  // namespace rf
