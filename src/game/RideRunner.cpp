#include "game/RideRunner.h"

#include <nlohmann/json.hpp>

#include "game/ScriptedPresses.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Format.h"
#include "platform/ui/UiSystem.h"
#include "riding/BodyTrigger.h"
#include "riding/Checkpoint.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {

int sceneIndexOfFreeRideLevel(int level) {
    return level + 2;
}

namespace {
const char* resultName(RideOutcome::Result r) {
    switch (r) {
        case RideOutcome::Result::Finished:
            return "finished";
        case RideOutcome::Result::Crashed:
            return "crashed";
        case RideOutcome::Result::TimedOut:
            return "timed out";
    }
    return "?";
}
}  // namespace

std::string RideOutcome::toJson() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["outcome"] = resultName(result);
    j["time"] = text::toString(time);
    j["flips"] = frontFlips + backFlips;
    j["frontFlips"] = frontFlips;
    j["backFlips"] = backFlips;
    j["checkpoints"] = checkpoints;
    j["stars"] = stars;
    j["coins"] = coins;
    j["levels"] = progress;
    return j.dump();
}

RideOutcome RideRunner::ride(int level, const std::vector<InputEvent>& script, double maxSeconds,
                             InputRecorder* recorder) {
    MenuManager::CurrentLevel = level;
    game_.engine().loadSceneNow(sceneIndexOfFreeRideLevel(level));
    return rideLoaded(level, script, maxSeconds, recorder);
}

RideOutcome RideRunner::rideLoaded(int level, const std::vector<InputEvent>& script, double maxSeconds,
                                   InputRecorder* recorder) {
    Engine& engine = game_.engine();
    RideOutcome out;
    out.level = level;
    const double start = engine.time().time;
    const double dt = 1.0 / 60.0;
    InputScriptPlayer player(script);
    UiSystem& ui = game_.ui();
    double endAt = -1.0;
    bool started = false;
    while (engine.time().time - start < maxSeconds && !engine.quitRequested()) {
        const double t = engine.time().time - start;
        player.play(t, [&](const InputEvent& e) {
            pressOnScreen(ui, e, t);
            if (recorder) recorder->record(e.time, e.press, e.button);
        });
        engine.frame(dt);
        if (Motorcycle_Controller::instance) started = true;
        if (endAt < 0 && started) {
            if (BodyTrigger::finish) {
                out.result = RideOutcome::Result::Finished;
                endAt = engine.time().time + settleSeconds;
            } else if (Motorcycle_Controller::crash) {
                out.result = RideOutcome::Result::Crashed;
                endAt = engine.time().time + settleSeconds;
            }
            if (endAt >= 0) {
                out.time = GameManager::currentTimer;
                out.seconds = engine.time().time - start;
                if (auto gm = GameManager::instance.get()) {
                    out.frontFlips = gm->front_flips;
                    out.backFlips = gm->back_flips;
                }
                out.checkpoints = Checkpoint::lastCheckPoint;
            }
        }
        if (endAt >= 0 && engine.time().time >= endAt) break;
    }
    if (out.result == RideOutcome::Result::TimedOut) {
        out.time = GameManager::currentTimer;
        out.seconds = engine.time().time - start;
        out.checkpoints = Checkpoint::lastCheckPoint;
    }
    if (out.result == RideOutcome::Result::Finished) out.stars = GameManager::star;
    out.coins = Store::getInt("Coins");
    out.progress = Store::getInt("Levels");
    return out;
}

}  // namespace rf
