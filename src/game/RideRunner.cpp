/*
 * Starts a level and drives it with scripted button presses at a fixed 60 frames a second. The
 * level and bike are handed over through the menu's statics and the store, which must be set
 * before the scene loads. In each frame the script player delivers the events that are due, the
 * presser applies them to the UI, the engine advances, and RideWatch looks at the result. The loop
 * ends when the watch says so, at a script error or at the frame limit, and the watch then
 * supplies the outcome.
 */
#include "game/RideRunner.h"

#include <nlohmann/json.hpp>

#include "game/RideWatch.h"
#include "game/ScriptedPresses.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"

namespace rf {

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

const char* modeName(GameMode mode) {
    switch (mode) {
        case GameMode::FreeRide:
            return "free ride";
        case GameMode::Challenge:
            return "challenge";
        case GameMode::Race:
            return "race";
    }
    return "?";
}
}  // namespace

// The choice is written both to the statics of the running game and to the store, so the two agree
// on the equipped bike.
void rideOnBike(int bike) {
    MenuManager::CurrentBike = bike;
    MenuManager::bikeindex = bike;
    state::set(keys::BikeModels, bike);
    Store::setInt(keys::bike(bike), 1);
}

// Both keys are saved before rideOnBike overwrites them, along with whether they existed at all.
BikeForRun::BikeForRun(int bike) {
    for (const std::string& key : {std::string(keys::BikeModels.name), keys::bike(bike)})
        saved_.push_back({key, Store::hasKey(key), Store::getInt(key, 0)});
    rideOnBike(bike);
}

// A key that was absent is deleted again rather than set to 0, since hasKey would tell the two
// apart.
BikeForRun::~BikeForRun() {
    for (const Saved& s : saved_) {
        if (s.present)
            Store::setInt(s.key, s.value);
        else
            Store::deleteKey(s.key);
    }
}

// Challenges and races put a fixed marker in CurrentLevel and their level number in a static of
// their own. RideWatch later reads the mode back from that marker, so both values must be set
// before the load.
void startLevel(Engine& engine, GameMode mode, int level) {
    switch (mode) {
        case GameMode::FreeRide:
            MenuManager::CurrentLevel = level;
            break;
        case GameMode::Challenge:
            MenuManager::CurrentLevel = levels::kChallengeCurrentLevel;
            MenuManager::CurrentLevelSecondMode = level;
            break;
        case GameMode::Race:
            MenuManager::CurrentLevel = levels::kRaceCurrentLevel;
            MenuManager::CurrentLevelThirdMode = level;
            break;
    }
    engine.loadSceneNow(sceneflow::sceneOf(mode, level));
}

// The ordered JSON type keeps the fields in the order they are added here. Times are written as
// strings, not numbers.
std::string RideOutcome::toJson() const {
    nlohmann::ordered_json j;
    j["mode"] = modeName(mode);
    j["level"] = level;
    j["bike"] = bike;
    j["outcome"] = resultName(result);
    j["time"] = text::toString(time);
    j["flips"] = frontFlips + backFlips;
    j["frontFlips"] = frontFlips;
    j["backFlips"] = backFlips;
    j["checkpoints"] = checkpoints;
    j["stars"] = stars;
    j["coins"] = coins;
    j["levels"] = progress;
    if (mode == GameMode::Race) {
        j["result"] = raceWon ? "won" : "lost";
        // A negative time means the opponent has not finished and becomes null.
        j["opponentTime"] =
            opponentTime >= 0.0f ? nlohmann::ordered_json(text::toString(opponentTime)) : nullptr;
        j["races"] = raceProgress;
    }
    return j.dump();
}

RideOutcome RideRunner::ride(int level, const std::vector<InputEvent>& script, double maxSeconds,
                             InputRecorder* recorder) {
    return ride(GameMode::FreeRide, level, script, maxSeconds, recorder);
}

RideOutcome RideRunner::ride(GameMode mode, int level, const std::vector<InputEvent>& script,
                             double maxSeconds, InputRecorder* recorder) {
    // The list may already hold failures from earlier loads, so only growth counts: 2 before and 3
    // after means this load failed, and the last entry is its error.
    const size_t failuresBefore = game_.content().loadFailures().size();
    startLevel(game_.engine(), mode, level);
    if (game_.content().loadFailures().size() > failuresBefore) {
        RideOutcome out;
        out.mode = mode;
        out.level = level;
        out.loadError = game_.content().loadFailures().back();
        return out;
    }
    // The mode is not passed on; the watch finds it in the statics that startLevel has just set.
    return rideLoaded(level, script, maxSeconds, recorder);
}

RideOutcome RideRunner::rideLoaded(int level, const std::vector<InputEvent>& script, double maxSeconds,
                                   InputRecorder* recorder) {
    Engine& engine = game_.engine();
    RideWatch watch(engine, level, maxSeconds, settleSeconds);
    InputScriptPlayer player(script);
    // Script times count from here, matching watch.seconds(), which is 0 when the watch is made.
    player.sceneLoaded(engine.activeSceneIndex(), 0.0);
    UiSystem& ui = game_.ui();
    OnScreenPresser presser(engine, ui, scriptName);
    std::string error;
    auto shown = [&ui](const std::string& path) { return ui.isShown(path); };
    for (int frame = 0; !watch.over() && error.empty(); ++frame) {
        // Stopping here before the watch has seen an end leaves the result at its default, timed
        // out.
        if (maxFrames > 0 && frame >= maxFrames) break;
        const double t = watch.seconds();
        // Events are played before the frame is run, so a press due at time t can act in the frame
        // that starts at t.
        player.play(
            t,
            [&](const InputEvent& e) {
                // One call can deliver several events. After the first failure the rest are
                // skipped, which also keeps the first error from being overwritten.
                if (!error.empty()) return;
                if (!presser.apply(e)) error = presser.error();
                if (!recorder || !e.whenShown.empty()) return;  // a card's answer is no timed press
                recorder->record(e.time, e.press, e.button);
                // A click is one script event but two recorded ones: at 3.2 s it gives a press and
                // a release, both timed 3.2.
                if (e.click) recorder->record(e.time, false, e.button);
            },
            shown);
        if (!error.empty()) break;
        engine.frame(1.0 / 60.0);
        watch.afterFrame();
    }
    // An error or a frame limit still yields the times and counts reached so far; scriptError
    // stays empty unless a script line failed.
    RideOutcome outcome = watch.outcome();
    outcome.scriptError = error;
    return outcome;
}

}  // namespace rf
