#pragma once
// The per-level configuration object: one per level scene, filled in by the level designer.
// When the scene starts it publishes itself in `inst` and, on the next frame, instantiates the
// level's canvas template, which brings the GameManager with it.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "state/LevelCourse.h"

namespace rf {

class AudioSource;
class Camera;
template <class T>
class TypeBuilder;

// The world gravity every level starts under.
inline constexpr Vec3 kLevelGravity{0.0f, -10.0f, 0.0f};

class LevelManager : public Behaviour, public LevelCourse {
  public:
    static Ref<LevelManager> inst;
    static void resetStatics();

    // The start marker is moved here as the scene starts when `positionChanger` is set.
    static constexpr Vec3 kChangedStartPosition{281.83f, 86.187f, -18.83f};

    Ref<GameObject> bikePositions;     // start marker; start of all progress bars
    Ref<GameObject> completeObject;    // finish marker; end of the progress bars
    Ref<GameObject> canvasIntantiate;  // the level canvas template (HUD, panels, GameManager)
    Ref<GameObject> mainCamera;        // follow camera rig; its first child has the listener
    Ref<GameObject> lightningEffect;
    Ref<Camera> cam;
    std::vector<Ref<GameObject>> checkPoints;  // checkpoints 1-5 in order

    Ref<AudioSource> CompleteSound, FailedSound, chechkpointsound, buttonsound, gamePlayeAudio, CoinSound,
        FireWorkSound, GoodJobSound, RainSound, ThunderSound;

    int levelTimer = 0;  // seconds allowed in a challenge level
    int starsTime = 0;   // finishing time that still earns 3 stars

    Ref<GameObject> Chest_Environment;
    Ref<GameObject> Physics_Coins, Physics_Coins1, Physics_Coins2;

    bool positionChanger = false;
    bool isAiLevel = false;
    bool isRainLevel = false;
    bool isNightLevel = false;
    bool changePosition = false;
    std::vector<AudioClipRef> thunderSounds;
    Ref<GameObject> dummyBikePos;
    int targetFlips = 0;  // flips needed in the flip races
    // A race level's opponent templates, index = bike index. The level canvas is shared by every
    // level, so a race scene names its opponents here and the GameManager takes them over.
    std::vector<Ref<GameObject>> ai_bikes;

    void Awake() override;
    void OnDestroy() override;

    void Insss();
    void SmallInitilizations();
    void CompleteAnalytics();

    // ---- what the riding behaviours and the camera zones read (LevelManager.cpp) ----
    GameObject* cameraRig() const override;
    void pointFollowCameraAt(GameObject& target) override;
    GameObject* finishMarker() const override;
    bool rainLevel() const override;
    int flipTarget() const override;
    AudioSource* sound(CourseSound which) const override;

    static void describe(TypeBuilder<LevelManager>& t);
};

}  // namespace rf
