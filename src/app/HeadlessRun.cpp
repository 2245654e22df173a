#include "app/HeadlessRun.h"

#include <cstdio>
#include <memory>

#include "game/RideRunner.h"
#include "game/ScriptedPresses.h"

namespace rf {

namespace {
// A scene that failed to load (the loader has logged its content error) fails a headless run.
int reportLoadFailures(const ContentLibrary& content) {
    if (content.loadFailures().empty()) return 0;
    std::fprintf(stderr, "the headless run stops: a scene failed to load\n");
    return 1;
}

}  // namespace

// The headless runs: a free-ride level with RideRunner, or any scene for a number of frames
// (with the input script pressing its buttons).
int runHeadless(const CommandLine& cmd, GameRuntime& game, const std::vector<InputEvent>& script) {
    ContentLibrary& content = game.content();
    if (cmd.level > 0) {
        RideRunner runner(game);
        runner.maxFrames = cmd.frames;
        RideOutcome outcome = runner.ride(cmd.level, script);
        if (!outcome.loadError.empty()) return reportLoadFailures(content);
        std::printf("%s\n", outcome.toJson().c_str());
        return reportLoadFailures(content);
    }
    game.engine().loadSceneNow(cmd.scene >= 0 ? cmd.scene : 0);
    if (int rc = reportLoadFailures(content)) return rc;
    if (!script.empty()) game.engine().addSystem(std::make_shared<ScriptedPresses>(game.engine(), script));
    const int frames = cmd.frames > 0 ? cmd.frames : 600;
    game.runFrames(frames, 1.0 / 60.0);
    if (int rc = reportLoadFailures(content)) return rc;
    std::printf("ran %d frames headless\n", frames);
    return 0;
}

}  // namespace rf
