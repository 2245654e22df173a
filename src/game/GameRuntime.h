#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"

namespace rf {

class Input;
class UiSystem;
class RenderSystem;
class KeyValueStore;
class Analytics;

// Registers every component type of the engine and the game with the type registry.
void registerAllTypes();

// The whole game wired together: the engine with its systems (physics, input, UI, animation,
// sound, rendering), the content library behind scene loading, and the saved-progress store
// written behind to the data folder.
class GameRuntime {
  public:
    struct Options {
        bool silent = false;               // no sound device
        std::filesystem::path dataDir;     // empty: the player's data folder
        std::filesystem::path contentDir;  // empty: the shipped content
        bool memoryStore = false;          // tests and tools: nothing written to disk
        std::optional<uint64_t> seed;      // fixed random draws
        // Ride recordings, the ghost and personal bests: in <data folder>/rides unless another
        // folder is named; off in memory-only runtimes without a folder, and when `rides` is false.
        bool rides = true;
        std::filesystem::path ridesFolder;

        // Tests, tools and benchmarks: no sound device, nothing written to disk, fixed draws.
        static Options offline(uint64_t seed) {
            Options o;
            o.silent = true;
            o.memoryStore = true;
            o.seed = seed;
            return o;
        }
    };

    explicit GameRuntime(const Options& options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine& engine() { return engine_; }
    ContentLibrary& content() { return *content_; }
    Input& input();
    UiSystem& ui();
    RenderSystem& render();
    // The saved-progress store: isReadOnly() / whyNotSaving() tell the player progress is not
    // saved; dataFolderInUse() means another copy of the game runs on the same data folder.
    const KeyValueStore& store() const { return *store_; }
    // Empty when the content index loaded; else the reason (the game then has no scenes).
    const std::string& contentError() const { return contentError_; }

    // The recorder of rides and rider of ghosts, or nullptr when rides are off.
    class RideGhosts* rideGhosts() {
        return rideGhosts_.get();
    }

    // Runs frames of `dt` seconds headless.
    void runFrames(int frames, double dt = 1.0 / 60.0);

  private:
    Engine engine_;
    std::unique_ptr<ContentLibrary> content_;
    std::shared_ptr<KeyValueStore> store_;
    std::shared_ptr<KeyValueStore> previousStore_;
    std::shared_ptr<Analytics> previousAnalytics_;
    std::string contentError_;
    std::shared_ptr<class RideGhosts> rideGhosts_;
};

}  // namespace rf
