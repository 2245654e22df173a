#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameBenchmark.h"
#include "app/HeadlessRun.h"
#include "app/ScratchFolder.h"
#include "app/ScreenshotWhenShown.h"
#include "game/ContentKinds.h"
#include "game/GameRuntime.h"
#include "game/PressRecorder.h"
#include "game/RideReplay.h"
#include "game/RideRunner.h"
#include "game/ScriptedPresses.h"
#include "game/StoreValuesForRun.h"
#include "ghost/ReplayViewer.h"
#include "ghost/RideFiles.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/host/Display.h"
#include "platform/host/Host.h"
#include "platform/host/MallocArenas.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DeviceServices.h"
#include "platform/store/KeyValueStore.h"
#include "state/SceneFlow.h"
#include "state/SceneFlowLoadFailure.h"

using namespace rf;

namespace {

int checkContent(const CommandLine& cmd) {
    registerAllTypes();
    ContentLibrary library(contentRoot());
    addGameContentKinds(library);
    std::string error = library.checkAll();
    if (!error.empty()) {
        std::fprintf(stderr, "content error: %s\n", error.c_str());
        return 1;
    }
    std::printf("content ok: %d scenes\n", library.sceneCount());
    return 0;
}

GameRuntime::Options runtimeOptions(const CommandLine& cmd, bool headless) {
    GameRuntime::Options o;
    o.silent = cmd.silent || headless;
    o.dataDir = cmd.dataDir;
    o.contentDir = cmd.contentDir;
    o.seed = cmd.seed;
    // A replay neither records itself nor races a ghost, and leaves saved progress as it was.
    o.rides = cmd.replay.empty();
    o.memoryStore = !cmd.replay.empty();
    return o;
}

int runWindowed(const CommandLine& cmd, GameRuntime& game, const std::vector<InputEvent>& script) {
    HostOptions options;
    options.maxFrames = cmd.frames;
    const bool benchmarking = cmd.benchmarkSeconds > 0;
    if (benchmarking) options.window.vsync = false;  // measure what a frame costs, not the display's rate
    options.capToDisplayRate = !benchmarking;
    if (!cmd.screenshot.empty()) {
        if (cmd.screenshotWhen.empty()) options.screenshotPath = cmd.screenshot;
        options.screenshotFrame = cmd.screenshotFrame;
        options.quitAfterScreenshot = cmd.frames == 0;
    }
    Host host(options);
    std::string error;
    if (!host.open(&error)) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        return 1;
    }
    Input& input = game.input();
    int width = 0, height = 0;
    SDL_GetWindowSize(host.window().sdl(), &width, &height);
    input.setWindowSize({static_cast<float>(width), static_cast<float>(height)});
    host.addEventListener([&input](const SDL_Event& e) { input.handleSdlEvent(e); });
    input.openSdlDevices();
    std::shared_ptr<FrameBenchmark> benchmark;
    if (benchmarking) {
        benchmark = std::make_shared<FrameBenchmark>(game.engine(), cmd.benchmarkSeconds);
        host.onDisplayFrame([benchmark](int gameFrames) { benchmark->displayFrame(gameFrames); });
    }
    std::shared_ptr<ScriptedPresses> presses;
    if (!script.empty()) {
        presses = std::make_shared<ScriptedPresses>(game.engine(), script, cmd.input);
        game.engine().addSystem(presses);
    }
    // A scene that fails to load is shown in a message box, then the menu opens. Runs that end
    // by themselves (--frames, --screenshot, --benchmark) only log it: a box would wait for a click.
    const bool unattended = cmd.frames > 0 || !cmd.screenshot.empty() || benchmarking;
    auto guard = std::make_shared<SceneLoadFailureGuard>(
        game.engine(), game.content(), [&host, unattended](const std::string& message) {
            if (!unattended)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ridgeflip: broken content", message.c_str(),
                                         host.window().sdl());
        });
    game.engine().addSystem(guard);
    if (!cmd.screenshot.empty() && !cmd.screenshotWhen.empty())
        game.engine().addSystem(std::make_shared<ScreenshotWhenShown>(cmd.screenshotWhen, [&host, &cmd] {
            host.requestScreenshot(cmd.screenshot, cmd.screenshotFrame);
        }));
    host.run(game.engine());
    input.closeSdlDevices();
    if (benchmark) std::printf("%s\n", benchmark->report().c_str());
    if (presses && !presses->error().empty()) {
        std::fprintf(stderr, "%s\n", presses->error().c_str());
        return 2;
    }
    return guard->gaveUp() ? 1 : 0;
}

// --replay: the recording is ridden again headless, or shown in a window.
int playRecording(const CommandLine& cmd, GameRuntime& game, bool headless) {
    const ghost::ReadRecording read = ghost::readRecordingFile(cmd.replay);
    if (!read.recording) {
        std::fprintf(stderr, "cannot replay %s\n", read.error.c_str());
        return 2;
    }
    const ghost::RideRecording& recording = *read.recording;
    if (headless) {
        const ReplayCheck check = replayRecording(game, recording);
        if (!check.reproduced) {
            std::fprintf(stderr,
                         "%s does not ride the same on this build: %s (recorded on version %d); no "
                         "outcome is shown\n",
                         cmd.replay.c_str(), check.why.c_str(), recording.gameVersion);
            return 4;
        }
        std::printf("%s\n", check.outcome.toJson().c_str());
        return 0;
    }
    DeviceServices::install(std::make_shared<DeviceServices>(DeviceServices::Mode::Desktop));
    applyStartState(recording);
    BikeForRun bike(recording.bike);
    startLevel(game.engine(), recording.mode, recording.level);
    game.engine().addSystem(std::make_shared<ghost::ReplayViewer>(recording));
    return runWindowed(cmd, game, {});
}

}  // namespace

int main(int argc, char** argv) {
    limitMallocArenas();
    CommandLine cmd;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string error;
    if (!parseCommandLine(argc, argv, cmd, error) || !checkOptionCombination(cmd, error)) {
        std::fprintf(stderr, "%s\n\n%s", error.c_str(), commandLineHelp());
        return 2;
    }
    if (cmd.help) {
        std::printf("%s", commandLineHelp());
        return 0;
    }
    // Everything the game reads from content (scenes, particle presets, meshes) comes from here.
    if (!cmd.contentDir.empty()) setContentRoot(cmd.contentDir);
    if (cmd.checkContent) return checkContent(cmd);

    bool headless = cmd.headless;
    if (!headless && !displayAvailable(&error)) {
        if (cmd.benchmarkSeconds > 0 || !cmd.record.empty() || !cmd.screenshot.empty()) {
            std::fprintf(stderr, "--benchmark, --record and --screenshot need a window: %s\n", error.c_str());
            return 2;
        }
        std::printf("No display found: running the headless autopilot demo instead.\n");
        headless = true;
    }
    // With nothing asked for, a headless run is the demo: the autopilot riding level 1. It is not
    // the player's ride, so it rides on a throwaway data folder and leaves the saved progress alone.
    const bool demo = headless && rideChoiceOf(cmd).level == 0 && cmd.scene < 0 && cmd.input.empty() &&
                      cmd.frames == 0 && cmd.replay.empty();
    std::optional<ScratchFolder> demoData;
    if (demo && cmd.dataDir.empty()) {
        demoData.emplace("ridgeflip-demo");
        if (demoData->path().empty()) {
            std::fprintf(stderr, "cannot make a folder for the demo's throwaway progress\n");
            return 1;
        }
        cmd.dataDir = demoData->path().string();
        std::printf("The demo keeps no progress.\n");
    }

    GameRuntime game(runtimeOptions(cmd, headless));
    if (game.store().dataFolderInUse()) {
        // Two copies on one data folder would overwrite each other's progress.
        std::fprintf(stderr, "Ridgeflip is not started: %s. Close the other copy first.\n",
                     game.store().whyNotSaving().c_str());
        return 3;
    }
    if (!game.contentError().empty()) return 1;  // logged with its file, object and field
    if (cmd.quality >= 0) game.render().settings().setQualityLevel(cmd.quality);
    if (cmd.scene >= game.content().sceneCount()) {
        std::fprintf(stderr, "there is no scene %d: the build list has %d scenes (0-%d)\n", cmd.scene,
                     game.content().sceneCount(), game.content().sceneCount() - 1);
        return 2;
    }

    if (!cmd.replay.empty()) return playRecording(cmd, game, headless);

    std::vector<InputEvent> script;
    if (!cmd.input.empty()) {
        InputScriptParse parsed = loadInputScript(cmd.input, game.content());
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return 2;
        }
        script = parsed.events;
    }

    const RideChoice ride = rideChoiceOf(cmd);
    if (demo) {
        cmd.level = 1;
        InputScriptParse demo = loadInputScript(game.content().root() / "autopilot" / "level01.txt");
        if (!demo.error.empty()) std::fprintf(stderr, "%s (riding without it)\n", demo.error.c_str());
        script = demo.events;
    }

    // --bike holds for this run only (the saved equipped bike and ownership come back at the end).
    // --store values as well; --bike is applied after them, so it decides the bike.
    std::optional<StoreValuesForRun> storeValues;
    if (!cmd.storeValues.empty()) storeValues.emplace(cmd.storeValues);
    std::optional<BikeForRun> chosenBike;
    if (cmd.bike >= 0) chosenBike.emplace(cmd.bike);

    if (headless) return runHeadless(cmd, game, script);
    // A game in a window opens web pages in the desktop's browser and shares through the clipboard.
    DeviceServices::install(std::make_shared<DeviceServices>(DeviceServices::Mode::Desktop));

    if (ride.level > 0) {
        startLevel(game.engine(), ride.mode, ride.level);
    } else {
        game.engine().loadSceneNow(cmd.scene >= 0 ? cmd.scene : 0);
    }
    std::unique_ptr<PressRecorder> recorder;
    if (!cmd.record.empty()) recorder = std::make_unique<PressRecorder>(game.engine(), game.ui());

    int rc = runWindowed(cmd, game, script);
    if (recorder) {
        std::ofstream out(cmd.record);
        out << recorder->recording().text();
        if (!out) std::fprintf(stderr, "cannot write %s\n", cmd.record.c_str());
    }
    return rc;
}
