#pragma once
// A race as the game plays it: the shipped race scene loaded in an offline game, the player's
// on-screen buttons pressed, frames stepped at 60 a second.
//
//   RaceRun run(1);                  // race 1, bike 0, seed 7
//   run.seconds(5.0);
//   run.press(run.gm().throttleButton);
//   Motorcycle_Controller_AI* ai = run.opponent();
#include <functional>
#include <memory>
#include <string>

#include "ai/AI_Manager.h"
#include "ai/Motorcycle_Controller_AI.h"
#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/DeviceServices.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Levels.h"

namespace rf::racetest {

struct RaceStart {
    int race = 1;
    int bike = 0;  // the player's
    uint64_t seed = 7;
    GameMode mode = GameMode::Race;
    // Called with the game's store open, before the race's scene loads (proposal keys ...).
    std::function<void()> beforeLoad = nullptr;
};

class RaceRun {
  public:
    explicit RaceRun(int race) : RaceRun(RaceStart{race}) {}
    explicit RaceRun(const RaceStart& start);
    ~RaceRun();

    GameRuntime& game() { return *game_; }
    GameManager& gm() const { return *GameManager::instance; }
    // The opponent of this attempt (nullptr before it is created, 1 s into the race).
    Motorcycle_Controller_AI* opponent() const;
    Motorcycle_Controller* player() const { return Motorcycle_Controller::instance.get(); }
    // The index of the opponent's bike model, read from its template's name (-1: none yet).
    int opponentBike() const;
    // The opponents in the scene (there is never more than one).
    int opponentCount() const;

    void frames(int count);
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Steps frames until `done` holds or `limit` seconds have passed; false on the time-out.
    template <class Done>
    bool until(Done done, double limit = 60.0) {
        for (int f = 0; f < static_cast<int>(limit * 60.0); ++f) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    void press(const Ref<GameObject>& button);
    void release(const Ref<GameObject>& button);
    static bool showing(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

  private:
    std::shared_ptr<DeviceServices> previousServices_;
    std::unique_ptr<GameRuntime> game_;
};

}  // namespace rf::racetest
