// GameManager: the race side. It creates the opponent a second after the race starts (never on
// the player's bike model, 2 units ahead of the start marker), sets its pace by the race and the
// bike-upgrade proposal, hands the race coordinator its start flag, and answers what the
// opponent's behaviours ask of the level (ai/RaceLevel.h).
#include "ai/AI_Manager.h"
#include "ai/Motorcycle_Controller_AI.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/LevelNumbers.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"
#include "platform/text/Format.h"
#include "platform/ui/Slider.h"
#include "state/Keys.h"

namespace rf {

namespace {
[[maybe_unused]] const bool raceLevelSourceInstalled =
    (ai::setRaceLevelSource([]() -> ai::RaceLevel* { return GameManager::instance.get(); }), true);

constexpr int kBikeCount = 8;
constexpr float kOpponentAhead = 2.0f;  // along +x from the start marker
constexpr float kRaceSpeed = 90.0f;

// The opponent's pace in races 5 and 7, where the menu may have proposed a bike upgrade: fast
// until the player has been offered the upgrade, then fast only while the equipped bike is
// below the one the proposal recorded. 0 for the other races.
float bikeRequirementSpeed(int race) {
    const int equipped = Store::getInt(keys::BikeModels, keys::BikeModels.defaultValue);
    if (race == 5) {
        if (!Store::hasKey(keys::PurchaseForcefully)) return 138.0f;
        return equipped < Store::getInt(keys::BikeForAILevel5, keys::BikeForAILevel5.defaultValue)
                   ? 141.0f
                   : kRaceSpeed;
    }
    if (race == 7) {
        if (!Store::hasKey(keys::PurchaseForcefullyAgain)) return 141.0f;
        return equipped < Store::getInt(keys::BikeForAILevel7, keys::BikeForAILevel7.defaultValue)
                   ? 141.0f
                   : kRaceSpeed;
    }
    return 0.0f;
}
}  // namespace

int GameManager::GetRandomValue(int i) {
    const int player = shared::MenuManager::CurrentBike;
    while (i == player) i = Random::range(0, kBikeCount);
    return i;
}

void GameManager::InstantiateAiBike() {
    // The level's canvas is shared by every level; a race scene brings its opponents itself.
    if (ai_bikes.empty())
        if (LevelManager* lm = LevelManager::inst.get()) ai_bikes = lm->ai_bikes;

    const int r = GetRandomValue(Random::range(0, kBikeCount));
    if (r < 0 || r >= static_cast<int>(ai_bikes.size()) || !ai_bikes[r])
        throw NullReferenceError("no opponent template for bike index " + text::toString(r));
    GameObject& marker = *ai_Bike_Position;
    Transform& at = marker.transform();
    at.setPosition(at.position() + Vec3(kOpponentAhead, 0.0f, 0.0f));
    instant_AI_Bike = rf::instantiate(*ai_bikes[r], at.position(), Quat(1, 0, 0, 0));

    Motorcycle_Controller_AI* opponent = instant_AI_Bike->getComponent<Motorcycle_Controller_AI>();
    if (!opponent) throw NullReferenceError("the opponent template has no Motorcycle_Controller_AI");
    const int race = level::raceLevel();
    if (race == 2)
        guarded("opponent headlight", [&] {
            Transform* light = opponent->body->transform().find("FlashLight");
            if (!light) throw NullReferenceError("the opponent's body has no FlashLight");
            light->gameObject().setActive(true);
        });
    if (race >= 1 && race <= 4) opponent->speed = kRaceSpeed;
    if (const float pace = bikeRequirementSpeed(race); pace > 0.0f) opponent->speed = pace;
}

void GameManager::setRaceStartFlag(bool on) {
    if (AI_Manager* coordinator = AI_Manager::instance.get()) coordinator->go_AI_bike = on;
}

bool GameManager::raceStartFlag() const {
    const AI_Manager* coordinator = AI_Manager::instance.get();
    return coordinator && coordinator->go_AI_bike;
}

// ---- what the opponent's behaviours ask of the level ---------------------------------------

bool GameManager::opponentThrottle() const {
    return isThrottleforwardAI;
}

bool GameManager::opponentBrake() const {
    return isBrakebackwardAI;
}

GameObject* GameManager::opponentBike() const {
    return instant_AI_Bike.get();
}

void GameManager::showOpponentProgress(float distanceToFinish) {
    if (Slider* bar = AI_PlayerDirection.get()) bar->setValue(bar->maxValue() - distanceToFinish);
}

void GameManager::glideOpponentProgressToEnd() {
    if (Slider* bar = AI_PlayerDirection.get())
        bar->setValue(math::lerpUnclamped(bar->value(), bar->maxValue(), 4.0f * Time::deltaTime()));
}

}  // namespace rf
