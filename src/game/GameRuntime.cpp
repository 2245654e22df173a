#include "game/GameRuntime.h"

#include <array>

#include "ads/AdsTypes.h"
#include "ai/AiTypes.h"
#include "camera/CameraTypes.h"
#include "game/RideGhosts.h"
#include "game/content/GameContent.h"
#include "game/demo/DemoTypes.h"
#include "garage/GarageTypes.h"
#include "level/LevelTypes.h"
#include "menu/MenuTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputTypes.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/particles/ParticleSettings.h"
#include "platform/services/Analytics.h"
#include "platform/services/Paths.h"
#include "platform/services/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "riding/RidingTypes.h"
#include "scripting/ScriptingTypes.h"
#include "state/ControlBindings.h"
#include "state/Statics.h"

namespace rf {

namespace {
// Writes the store behind: the timed flush each frame (by the store's own wall clock, so a
// headless game that runs many frames a second does not commit on each), at once on focus loss,
// pause and quit.
class StoreFlusher : public EngineSystem {
  public:
    void afterLateUpdate() override { Store::tick(); }
};

// Every scene starts from the layer collision rules the program started with. The engine keeps
// the rules across scene loads, and a bike that finishes leaves its own rules on; the next
// level's bike would then go into the world already filtered instead of being filtered at its
// start, which changes the whole ride in the last digits and, on some courses, its outcome.
class StartingCollisionRules : public EngineSystem {
  public:
    StartingCollisionRules() {
        for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer)
            rows_[layer] = PhysicsSettings::global().ignoredLayers(layer);
    }
    void sceneUnloaded() override {
        PhysicsSettings& physics = PhysicsSettings::global();
        for (int a = 0; a < PhysicsSettings::kLayerCount; ++a)
            for (int b = a; b < PhysicsSettings::kLayerCount; ++b)
                physics.ignoreLayerCollision(a, b, (rows_[a] >> b) & 1u);
    }

  private:
    std::array<uint32_t, PhysicsSettings::kLayerCount> rows_{};
};
}  // namespace

void registerAllTypes() {
    registerGameContent();  // sounds, skies and sprites that content names
    registerPhysicsTypes();
    registerRenderTypes();
    registerAudioTypes();
    registerAnimationTypes();
    registerUiTypes();
    registerInputTypes();
    registerRidingTypes();
    registerAiTypes();
    registerLevelTypes();
    registerCameraTypes();
    registerGarageTypes();
    registerMenuTypes();
    registerAdsTypes();
    registerScriptingTypes();
    registerDemoTypes();
}

GameRuntime::GameRuntime(const Options& options) {
    // A runtime is a program start: nothing of an earlier game's global state carries over.
    resetAllStatics();
    AudioListener::resetGlobals();
    PhysicsSettings::global().reset();
    registerAllTypes();
    if (options.seed) Random::global().setSeed(*options.seed);

    if (options.memoryStore) {
        store_ = KeyValueStore::inMemory();
    } else {
        if (!options.dataDir.empty()) paths::setDataDirOverride(options.dataDir);
        store_ = KeyValueStore::openInFolder(paths::dataDir());
        previousAnalytics_ = Analytics::install(std::make_shared<Analytics>(Analytics::defaultFile()));
    }
    previousStore_ = Store::install(store_);
    // Focus loss and pause write at once without waiting; quitting waits a little for the disk.
    engine_.onLifecycle([](const std::string& event) {
        if (event == "quit")
            Store::flushBeforeQuit();
        else
            Store::flush();
        Analytics::current().flush();
    });

    PhysicsWorld::of(engine_);
    auto input = std::make_shared<Input>(&engine_);
    controls::load().applyTo(input->bindings());  // the player's own keys and buttons
    engine_.addSystem(input);
    engine_.addSystem(std::make_shared<UiSystem>(engine_));
    engine_.addSystem(std::make_shared<AnimationSystem>(engine_));
    engine_.addSystem(std::make_shared<AudioSystem>(engine_, options.silent));
    engine_.addSystem(std::make_shared<StoreFlusher>());
    RenderSystem& render = RenderSystem::install(engine_);
    UiSystem* ui = engine_.system<UiSystem>();
    render.setUiProvider([ui](UiDrawList& list) { list = ui->drawList(); });

    content_ =
        std::make_unique<ContentLibrary>(options.contentDir.empty() ? contentRoot() : options.contentDir);
    try {
        content_->loadIndex();
        // The scenes' effects name the presets of the content folder in use.
        ParticlePresets::global().loadFrom(content_->root());
    } catch (const ContentError& e) {
        contentError_ = e.what();
        log::error(contentError_);
    }
    PhysicsSettings::global().setLayerNames(content_->layerNames());
    engine_.addSystem(std::make_shared<StartingCollisionRules>());
    content_->attachTo(engine_);

    std::filesystem::path rides = options.ridesFolder;
    if (rides.empty() && !options.memoryStore) rides = ghost::ridesFolder(paths::dataDir());
    if (options.rides && !rides.empty()) {
        rideGhosts_ = std::make_shared<RideGhosts>(engine_, *ui, *content_, rides);
        engine_.addSystem(rideGhosts_);
    }
}

GameRuntime::~GameRuntime() {
    engine_.notifyLifecycle("quit");
    store_->flushBeforeQuit();
    // Only while this runtime's store is still the current one: a runtime made after this one
    // (and so still running) keeps its own.
    if (&Store::current() == store_.get()) Store::install(previousStore_);
    if (previousAnalytics_) Analytics::install(previousAnalytics_);
}

Input& GameRuntime::input() {
    return *engine_.system<Input>();
}
UiSystem& GameRuntime::ui() {
    return *engine_.system<UiSystem>();
}
RenderSystem& GameRuntime::render() {
    return *engine_.system<RenderSystem>();
}

void GameRuntime::runFrames(int frames, double dt) {
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.frame(dt);
}

}  // namespace rf
