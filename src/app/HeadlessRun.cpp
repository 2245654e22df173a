/*
 * Picks one of three kinds of windowless run and turns its result into an exit code. A chosen ride
 * level comes first; otherwise a scene is loaded, and then either the input script is played or a
 * fixed number of frames is run. Outcomes go to stdout and messages to stderr, so the JSON can be
 * read without them.
 */
#include "app/HeadlessRun.h"

#include <cstdio>
#include <memory>

#include "game/RideRunner.h"
#include "game/ScriptRunner.h"

namespace rf {

namespace {
// A scene that failed to load (the loader has logged its content error) fails a headless run.
int reportLoadFailures(const ContentLibrary& content) {
    if (content.loadFailures().empty()) return 0;
    std::fprintf(stderr, "the headless run stops: a scene failed to load\n");
    return 1;
}

int rideLevel(const CommandLine& cmd, GameRuntime& game, const std::vector<InputEvent>& script) {
    RideRunner runner(game);
    runner.maxFrames = cmd.frames;
    if (!cmd.input.empty()) runner.scriptName = cmd.input;
    const RideChoice choice = rideChoiceOf(cmd);
    RideOutcome outcome = runner.ride(choice.mode, choice.level, script);
    if (!outcome.loadError.empty()) return reportLoadFailures(game.content());
    // A script error returns before the outcome is printed, so this path leaves no JSON on stdout.
    if (!outcome.scriptError.empty()) {
        std::fprintf(stderr, "%s\n", outcome.scriptError.c_str());
        return 2;
    }
    std::printf("%s\n", outcome.toJson().c_str());
    // Checked again after the ride: a scene that failed on the way makes the exit code 1 although
    // the JSON has been printed.
    return reportLoadFailures(game.content());
}

int playScript(const CommandLine& cmd, GameRuntime& game, const std::vector<InputEvent>& script) {
    ScriptRunner runner(game);
    runner.maxFrames = cmd.frames;
    ScriptRunOutcome outcome = runner.run(script, cmd.input);
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "%s\n", outcome.error.c_str());
        return 2;
    }
    std::printf("%s\n", outcome.toJson().c_str());
    if (int rc = reportLoadFailures(game.content())) return rc;
    if (outcome.gaveUpWaiting) {
        std::fprintf(stderr, "%s: line %d: still waiting after %.0f s of game time; the run stops\n",
                     cmd.input.c_str(), outcome.waitingAtLine, runner.waitLimitSeconds);
        return 1;
    }
    return 0;
}
}  // namespace

int runHeadless(const CommandLine& cmd, GameRuntime& game, const std::vector<InputEvent>& script) {
    if (rideChoiceOf(cmd).level > 0) return rideLevel(cmd, game, script);
    game.engine().loadSceneNow(cmd.scene >= 0 ? cmd.scene : 0);
    // Stops before any script or frame runs in a scene that did not load.
    if (int rc = reportLoadFailures(game.content())) return rc;
    if (!cmd.input.empty()) return playScript(cmd, game, script);
    // The default of 600 frames at 1/60 s each is ten seconds of game time.
    const int frames = cmd.frames > 0 ? cmd.frames : 600;
    game.runFrames(frames, 1.0 / 60.0);
    if (int rc = reportLoadFailures(game.content())) return rc;
    std::printf("ran %d frames headless\n", frames);
    return 0;
}

}  // namespace rf
