#pragma once
// A level scene built in code: the level configuration with its markers, a canvas template with
// the GameManager and the UI objects it drives, and a stand-in bike template.
#include <memory>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelManager.h"
#include "level/LevelTypes.h"
#include "menu/MenuManager.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputTypes.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "state/Statics.h"

namespace rf::leveltest {

// Which level runs and how the scene is laid out.
struct LevelSetup {
    int currentLevel = 1;
    int challengeLevel = 0;
    int raceLevel = 0;
    bool respawn = false;
    Vec3 lastPoint{0, 0, 0};
    int lastCheckPoint = 0;
    int starsTime = 60;
    int levelTimer = 90;
    bool aiLevel = false;
    bool positionChanger = false;
    int targetFlips = 10;
    Vec3 start{10, 5, 3};
    Vec3 finish{110, 5, 3};
    std::vector<Vec3> checkpoints{{30, 5, 3}, {50, 5, 3}, {70, 5, 3}, {80, 5, 3}, {90, 5, 3}};

    static LevelSetup freeRide(int level) {
        LevelSetup s;
        s.currentLevel = level;
        return s;
    }
    static LevelSetup challenge(int n) {
        LevelSetup s;
        s.currentLevel = 41;
        s.challengeLevel = n;
        return s;
    }
    static LevelSetup race(int n) {
        LevelSetup s;
        s.currentLevel = 61;
        s.raceLevel = n;
        s.aiLevel = true;
        return s;
    }
    LevelSetup& revive(Vec3 checkpoint, int passed = 1) {
        respawn = true;
        lastPoint = checkpoint;
        lastCheckPoint = passed;
        return *this;
    }
};

class LevelWorld {
  public:
    Engine engine;
    std::shared_ptr<Input> input;
    std::shared_ptr<UiSystem> ui;
    std::shared_ptr<GameObject> canvasTemplate;
    std::vector<std::shared_ptr<GameObject>> bikeTemplates;  // "Bike0" ... "Bike7"
    LevelManager* level = nullptr;

    LevelWorld();
    ~LevelWorld();

    // Builds the level and runs the two frames of its start-up (canvas, first frame, tutttt).
    void start(const LevelSetup& setup);
    // Builds only the level configuration object (its start-up then runs with the frames).
    void build(const LevelSetup& setup);

    // Uses the game's canvas template (content/templates/LevelCanvas.json) instead of the one
    // built in code. Call before start().
    void useContentCanvas();

    void frames(int count, double dt = 0.02);
    // Steps whole frames until `seconds` of real time have passed.
    void run(double seconds, double dt = 0.02) { frames(static_cast<int>(seconds / dt + 0.5), dt); }

    GameManager& gm() const { return *GameManager::instance; }
    // A canvas object of the running GameManager, by path under the canvas root.
    GameObject& ui_object(const std::string& path) const;
    Button& button(const Ref<GameObject>& object) const { return *object->getComponent<Button>(); }
    void press(const Ref<GameObject>& object) { button(object).holderDown(); }
    void release(const Ref<GameObject>& object) { button(object).holderUp(true); }
    static bool showing(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    std::string clock() const { return gm().currentTimeText->text; }
    AudioSource& warningSound() const {
        return *gm().currentTimeText->gameObject().getComponent<AudioSource>();
    }

  private:
    LevelSetup setup_;
    std::shared_ptr<GameObject> contentCanvas_;
    void buildCanvasTemplate();
    void buildBikeTemplates();
};

}  // namespace rf::leveltest
