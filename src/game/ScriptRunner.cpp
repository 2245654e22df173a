/*
 * Plays a script against the running game, whatever scenes it passes through, and reports how far
 * it came. The presses are made by a system added to the engine, so the loop only has to advance
 * frames and decide when to stop.
 */
#include "game/ScriptRunner.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "game/ScriptedPresses.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Format.h"

namespace rf {

std::string ScriptRunOutcome::toJson() const {
    nlohmann::ordered_json j;
    j["scene"] = scene;
    // An error takes precedence over a finished script, and the waiting line is given only when
    // neither applies.
    j["script"] = !error.empty() ? "error" : finished ? "finished" : "not finished";
    if (!finished && error.empty()) j["waitingAtLine"] = waitingAtLine;
    j["frames"] = frames;
    j["time"] = text::toString(static_cast<float>(seconds));
    j["levels"] = progress;
    j["coins"] = coins;
    return j.dump();
}

ScriptRunOutcome ScriptRunner::run(const std::vector<InputEvent>& script, const std::string& scriptName) {
    Engine& engine = game_.engine();
    auto presses = std::make_shared<ScriptedPresses>(engine, script, scriptName);
    engine.addSystem(presses);
    constexpr double kFrame = 1.0 / 60.0;
    const double start = engine.time().time;
    // The limit covers the whole run, not each wait: 10 s would allow about 600 frames in total.
    const int waitLimit = static_cast<int>(waitLimitSeconds / kFrame);
    ScriptRunOutcome out;
    int settled = 0;
    while (!engine.quitRequested()) {
        // A set maxFrames replaces the other two stops: the run then lasts that many frames even
        // if the script ends sooner, unless the engine is asked to quit.
        if (maxFrames > 0) {
            if (out.frames >= maxFrames) break;
        } else if (presses->finished()) {
            // With settleFrames at 3, three more frames run after the script's end before the loop
            // stops.
            if (settled++ >= settleFrames) break;
        } else if (out.frames >= waitLimit) {
            out.gaveUpWaiting = true;
            break;
        }
        engine.frame(kFrame);
        ++out.frames;
    }
    out.scene = engine.activeSceneIndex();
    out.finished = presses->finished();
    if (const InputEvent* next = presses->next()) out.waitingAtLine = next->line;
    out.seconds = engine.time().time - start;
    out.progress = Store::getInt("Levels");
    out.coins = Store::getInt("Coins");
    out.error = presses->error();
    return out;
}

}  // namespace rf
