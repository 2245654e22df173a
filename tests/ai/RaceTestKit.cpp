/*
 * Runs one level for a test: construction starts it, frames() steps it, and destruction puts
 * shared state back. Statics and physics settings are global, so two runs must not overlap.
 */
#include "ai/RaceTestKit.h"

#include "game/RideRunner.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/ui/Button.h"
#include "state/Statics.h"

namespace rf::racetest {

RaceRun::RaceRun(const RaceStart& start) {
    previousServices_ = DeviceServices::install(std::make_shared<DeviceServices>());
    game_ = std::make_unique<GameRuntime>(GameRuntime::Options::offline(start.seed));
    rideOnBike(start.bike);
    // Runs after the game exists but before the level starts, so the scene finds the values stored
    // here.
    if (start.beforeLoad) start.beforeLoad();
    startLevel(game_->engine(), start.mode, start.race);
}

RaceRun::~RaceRun() {
    // The game goes first, while its own services are still installed.
    game_.reset();
    DeviceServices::install(previousServices_);
    resetAllStatics();
    PhysicsSettings::global().reset();
}

Motorcycle_Controller_AI* RaceRun::opponent() const {
    GameManager* g = GameManager::instance.get();
    GameObject* bike = g ? g->instant_AI_Bike.get() : nullptr;
    return bike ? bike->getComponent<Motorcycle_Controller_AI>() : nullptr;
}

int RaceRun::opponentBike() const {
    Motorcycle_Controller_AI* ai = opponent();
    if (!ai) return -1;
    const std::string& name = ai->gameObject().name;  // "AIBike3(Clone)"
    // Reads a single digit: "AIBike3(Clone)" gives 3, another prefix -1.
    return name.rfind("AIBike", 0) == 0 ? name[6] - '0' : -1;
}

int RaceRun::opponentCount() const {
    // Searches the engine, not GameManager's one reference, so a duplicate rival would be counted.
    return static_cast<int>(game_->engine().findObjectsOfType<Motorcycle_Controller_AI>().size());
}

void RaceRun::frames(int count) {
    for (int i = 0; i < count; ++i) game_->engine().frame(1.0 / 60.0);
}

void RaceRun::press(const Ref<GameObject>& button) {
    button->getComponent<Button>()->holderDown();
}

void RaceRun::release(const Ref<GameObject>& button) {
    button->getComponent<Button>()->holderUp(true);
}

}  // namespace rf::racetest
