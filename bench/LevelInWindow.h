#pragma once
// Plays a free-ride level in a real 1280 x 720 window without vsync for `frames` frames, with a
// system of the benchmark's own watching them; `played` then sees the host before it closes.
// False, with the benchmark skipped, when no window opens.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "state/SceneFlow.h"

namespace rf::bench {

inline bool playLevelInWindow(benchmark::State& state, int level, std::shared_ptr<EngineSystem> watcher,
                              int frames, const std::function<void(Host&)>& played = nullptr) {
    GameRuntime game(GameRuntime::Options::offline(1));
    MenuManager::CurrentLevel = level;
    game.engine().loadSceneNow(sceneflow::freeRideScene(level));
    game.engine().addSystem(std::move(watcher));
    HostOptions options;
    options.window.width = 1280;
    options.window.height = 720;
    options.window.vsync = false;
    options.window.resizable = false;
    options.maxFrames = frames;
    Host host(options);
    std::string error;
    if (!host.open(&error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    host.run(game.engine());
    if (played) played(host);
    return true;
}

}  // namespace rf::bench
