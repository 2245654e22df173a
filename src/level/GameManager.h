#pragma once
// GameManager: the level controller. It spawns the bike, runs the HUD, the clock, the driving
// buttons, pausing, completion, failure and revives of one level scene. Its statics hold the state
// that survives a reload of the level scene (respawn flag, last checkpoint, clock, ...). The code
// is split by concern over the GameManager*.cpp files.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ai/RaceLevel.h"
#include "level/GameManagerTutorial.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "riding/RidingLevel.h"
#include "state/SharedStatics.h"

namespace rf {

class Animator;
class AudioSource;
class Label;
class Motorcycle_Controller;
class Slider;
class UiImage;
struct Image;
struct Material;
template <class T>
class TypeBuilder;

class GameManager : public Behaviour,
                    public shared::GameManager,
                    public riding::RidingLevel,
                    public ai::RaceLevel {
  public:
    // The statics that survive scene reloads (`instance`, `currentTimer`, `isRespawn`,
    // `lastPointPosition`, `ischance`, `jungleFreeRevive`, `isFail`, `skipcount`, `star`,
    // `fromGameManager`, and `upgrade` / `isMoodSelection`, which the menu reads after the level
    // scene is gone) live in shared::GameManager (state/SharedStatics.h).

    // ---- instance part ------------------------------------------------------------------------
    // Scene references are set on the level canvas template; the code never writes them unless
    // the comment says so.

    // Bike templates, index = bike index.
    std::vector<Ref<GameObject>> playerBikessssss;
    std::vector<Ref<GameObject>> ai_bikes;

    // Runtime references.
    Ref<GameObject> playerBike;             // set at spawn, and by the bike when it starts
    Ref<Motorcycle_Controller> motorcycle;  // set by the bike controller when it starts
    Ref<GameObject> instant_AI_Bike;        // the opponent of this attempt
    Ref<GameObject> playerbikepos;          // the start marker
    Ref<GameObject> ai_Bike_Position;       // the start marker too
    Ref<GameObject> completeCamPos;         // end-camera target, set at the finish

    // Panels.
    Ref<GameObject> HUDPanel, LevelPausePanel, settings, LevelFailedPanel, LevelCompletepanel, contract,
        flipInformationPanel, rateUsPanelShow, EquipBikePopUp, congoPanel, congoPanelForMultiplayer, Race_Won,
        Race_Lost, forcefullyFailedPanel, loading, completeeeComp, staticAdComp, cashDoubler,
        watchVideoLoading, revivePanal, AskPermissionPanel, tutorialScreen, controlPanel, go_321, blackImage,
        NotEnoughCoins, notAvailableSkip, notAvailableRevive, notAvailableCoin2X, FlashSnap, BorderImage,
        RAWimageBG, trainingLevelThreee, brakeTrainingLevelSeven, starfx, blankStarFX, bannerContainerComp,
        bannerContainerFail, bannerContainerPause;
    std::vector<Ref<GameObject>> objects;
    Ref<GameObject> rainSwitch;               // the HUD's rain on / off button, shown in rain levels
    std::vector<Ref<GameObject>> offStar;     // 6 star placeholders of the completion panel
    std::vector<Ref<GameObject>> characters;  // 2 riders of the challenge objective panel

    // On-screen buttons (their objects; the Button sits on the object).
    Ref<GameObject> throttleButton, brakeButton, leftButton, rightButton, leftRightButton, jumpButton,
        pauseButton, SkipLevelButton, SkipLevelRewardedButton, watchVideoButton, skipButton;

    // Progress bars.
    Ref<Slider> playerDirection, checkpoint1, checkpoint2, checkpoint3, checkpoint4, checkpoint5;
    Ref<Slider> AI_PlayerDirection, AI_checkpoint1, AI_checkpoint2, AI_checkpoint3;
    std::vector<Ref<UiImage>> checkPointGreen;  // 5 checkpoint lamps

    // HUD texts.
    Ref<Label> LevelCounter, currentTimeText, flipCounter, objectiveText, TotalCoinsText, UseCoinsText,
        fpsCounterText;

    // Challenge objective panel.
    std::vector<Ref<Label>> contractGoals;         // 5 labels
    std::vector<std::string> contractGoalsString;  // at least 15 goal phrases
    Ref<Label> coinsInfoContract, backFlipContract, frontFlipContract;

    // Completion texts.
    Ref<Label> completeNumberText, completeCoinsText, frontFlipText, backFlipText, frontFlipCoinsText,
        backFlipCoinsText, totalText, totalTimeText, totalTimeCoinsText, starTextNeededText, failedInfoText;
    std::vector<Ref<Label>> doubleCoinText;  // 3 labels

    // Base coins per level: index L-1 free ride, n-1 challenge level n, n+39 race level n.
    std::vector<int> LeveL_Reward;

    // Sky.
    std::shared_ptr<Material> skyboxDAy, skyboxNight2, skyRainy, tubeTransparent;
    Color DaySkyColour, DayEquator, DayGround, NightSkyColour, NightEquator, NightGround;

    // Promotional icons, 3 per group.
    std::vector<Ref<GameObject>> patchIcons, patchicons1, patchIcons2;

    // Flip pop-ups of the HUD (plain and time-bonus); the bike takes them over when it starts.
    Ref<GameObject> frontFlip, backFlip, frontFlipT, backFlipT;

    Ref<GameObject> splash;      // water-splash template
    Ref<Animator> RaceAnimator;  // its bool "forward" mirrors the throttle

    // Control flags, read every frame by the bike controllers.
    bool isThrottleforward = false;
    bool isBrakebackward = false;
    bool isleftside = false;
    bool isRightside = false;
    bool isThrottleforwardAI = false;
    bool isBrakebackwardAI = false;

    // Run state.
    bool isCompleted = false;  // the clock is stopped
    bool isFinished = false;   // the finish was reached
    bool isTutorialInProgress = false;
    bool isFailRewarded = false;
    int isPause = 0;  // pauses in this attempt
    int front_flips = 0;
    int back_flips = 0;
    float target_time_for_3_stars = 0.0f;
    float target_time_for_2_stars = 0.0f;
    float twoStarLimit() const;  // slowest whole second that still earns 2 stars
    bool onceTimerSound = true;
    bool timeStart = false;
    float interval = 0.0f;
    bool intervalTime = false;
    int CoinsToRevive = 0;
    bool skipAd = false;
    bool doubleCashAd = false;
    bool videoAd = false;
    float christmasTime = 0.0f;
    bool isFirstTime = true;
    std::string minutes;
    std::string seconds;
    std::string link;        // share text
    Ref<Label> shareNotice;  // tells the player where the shared text went
    std::shared_ptr<const Image> tempPhototexture;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    // Minimising the window counts as losing focus, restoring it as regaining it.
    void OnApplicationPause(bool paused) override;

    // ---- start-up ----
    void tutttt();
    void ContractPanel();
    void TimeScaleSetting();
    void AcceptContract();
    void GOFunction();
    void ControlsPanelOn();
    void TimerOff();

    // ---- driving buttons ----
    void isThrottledefine(bool forward);
    void isbrakedefine(bool brake) override;
    void isLeftdefine(bool left);
    void isrightdefine(bool right);
    void jump();
    void ClickButtonLeft();
    void select_a_control(int control);

    // ---- control visibility ----
    void ShowControls();
    void HideControls() override;
    void EnableControl();
    void DiscableControl();
    void hideHud() override;
    void EnaableControlLevel11();
    void DisableControlLevel11() override;

    // ---- HUD counters and clock ----
    void CountFlipsandSet() override;
    void IncreaseTime() override;
    void CountDownSoundWithEffects();
    void ResetCountDown();
    // "mm : ss" of the whole seconds of `seconds`, minutes at least two digits.
    static std::string clockText(float seconds, const char* separator = " : ");

    // ---- pause and banners ----
    void gameHault();
    void TimeScaleToZero();
    void CheckInvoking();
    void GameBannerContainerEnable();
    void GameBannerContainerDisable();
    void HideBanner();
    void PauseDelay();
    void ShowInfoPanel();
    void loadlevel();

    // ---- dispatcher ----
    void Buttonsargs(const std::string& btnName);

    // ---- completion ----
    void levelComplete() override;
    void rateUsComplete();
    void complete_panel_coins_scenerio();
    void Completedelay();
    void CallCompleteAd();
    void Cameraget();
    void PlayS();
    void Stars3AnimationAndTime();
    void Stars2AnimationAndTime();
    void Stars1Animation();
    void CashDoublerPaanaal();
    void RateUsFunction();
    void YesEmailFunction();
    void RateUsLaterFunction();
    void EquipBike();
    void EquipLater();
    void CloseCongratzzPanel();
    void CloseCongratzzMultiplayer();
    void AnimateCoins();
    void AnimateCoins1();
    void AnimateCoins2();
    void Load_Complete();
    void MissOutCashDoubler();
    void InvokeRewAdChecker();

    // ---- failure, revive and skip ----
    void CheckLevelFail() override;
    void WaitForSeondsssFail() override;
    void CheckLevelForJungleFail();
    void Faileddelay();
    void levelFailed() override;
    void TimeCrash();
    void cancel();
    void CancelRewardedAdsss();
    void OnReviveClicked();
    void ShowFailAd();
    void FailLargeBanner();
    void NoVideoAvailable();
    void NoVideoAvailbeHide();
    void SkipPaanaal();
    void RandomGameIcon() override;
    void GameLinks(const std::string& link);
    void ReturnedFromFocused();

    // ---- tutorials ----
    void tutorialFunction(bool isTutorial) override;
    void EnableTutoraialObjects();
    void DisableTutoraialObjects();
    void DisableTutoraialObjects_Level_1();
    void EnableBrakeTutorialControls();
    void DisableBrakeTutorialControls();
    void GameManagerTutorialEnable();
    // A tutorial card stops the game (time scale 0) until its control is used; a pause on the
    // card keeps it stopped.
    void freezeForTutorial();
    void unfreezeForTutorial();

    // ---- ambience ----
    void HeadlightOn();
    void WaterDripping();
    void PlayLightning();
    void LightningOff();
    void PlaySound();
    void ResetOtherSounds();
    void SoundsOff();
    void SoundsOn();
    void RainOnOff();

    // ---- race ----
    void InstantiateAiBike();
    // `i`, or when that is the player's bike (`CurrentBike`), uniform draws from 0-7 until one
    // differs from it.
    int GetRandomValue(int i);
    void isThrottledefineForAI(bool forward) override;

    // ---- photo and social ----
    void FailSnap();
    void ShowSnap();
    void HideSnappp();
    void SavePhoto(const std::shared_ptr<const Image>& image);
    static std::string ScreenShotName(int width, int height);
    void shareText();
    void Privacy();
    void FBPage();

    // ---- what the riding behaviours ask of the level (GameManagerRiding.cpp) ----
    void bikeStarted(Motorcycle_Controller& bike) override;
    Motorcycle_Controller* riddenBike() const override;
    BikeControls playerControls() const override;
    riding::FlipPopUps flipPopUps() const override;
    void showLeanButtons(bool shown) override;
    void setBrakeButtonInteractable(bool interactable) override;
    void showRideProgress(float distanceToFinish) override;
    void glideRideProgressToEnd() override;
    void placeCheckpointMarkers(const std::array<float, 5>& values) override;
    void markCheckpointReached(int k) override;
    void countFlip(bool backFlip) override;
    void stopClock() override;
    void markFinished() override;
    GameObject* finishView() const override;
    void setFinishView(GameObject* view) override;
    void showRaceWon(bool shown) override;
    void showRaceLost(bool shown) override;
    void writeBikeRequirementNotice(const std::string& text) override;
    void showBikeRequirementPanel() override;
    void showFailedPanel(const std::string& reason) override;
    bool rideOverPanelShowing() const override;
    std::shared_ptr<Material> transparentTubeMaterial() const override;
    void startTutorialStep() override;

    // ---- what the opponent's behaviours ask of the level (GameManagerRace.cpp) ----
    bool opponentThrottle() const override;
    bool opponentBrake() const override;
    GameObject* opponentBike() const override;
    void showOpponentProgress(float distanceToFinish) override;
    void glideOpponentProgressToEnd() override;

    static void describe(TypeBuilder<GameManager>& t);

  private:
    // Start-up pieces (first-frame sequence).
    void spawnBike();
    void setUpProgressBars();
    void showChallengeObjective(bool revive);
    void startRaceIntro();
    void applySky();
    void applyNightSky();
    // The bike's body object (where its headlight, drips and engine sound sit), or null.
    GameObject* bikeBodyObject() const;
    void activateOnBikeBody(const char* childName);
    void setBikeBodyVolume(float volume);
    void showGo321WithoutControlHiding();

    // Dispatcher pieces.
    void backKey();
    void leaveRideOverPanel(bool failOptionsShowing, bool coinNoticeShowing, bool completePanelShowing);
    bool failSectionShowing(int index) const;
    void pause();
    void resume();
    void retry();
    void home();
    void nextLevel();
    void resetRun();
    void toggleControlScheme();
    void revive();
    void reviveWithCoins();

    // Crash photo pieces (GameManagerPhoto.cpp).
    void askToSaveSnap();
    void answerSavePermission(bool allowed);
    void closeSnap(float delay, bool save);
    void closeSnapFrame();

    // Completion and failure pieces.
    void recordProgress();
    void panelFollowUp();
    void bikeOneGift();
    void showCompletePanelAfterGift(bool equip);
    void completionDecision(bool direct);
    void completeBannerCalls();
    void scheduleCompletedelay();
    void setCompletePanelMode(bool multiplayer);
    void showStars(int lit);
    // The stars and coins this run earns, from the clock and the flips.
    int starsOfRun() const;
    int baseRewardOfRun() const;
    int coinsOfRun(int stars) const;
    // Stores this completion's stars and coins; only the first call of an attempt pays.
    void storeCompletionReward();

    // Small helpers.
    bool isShowing(const Ref<GameObject>& object) const;
    static void show(const Ref<GameObject>& object, bool on);
    void playButtonSound();
    void stopEngineSound();
    void stopLevelMusic();
    void setControlFlags(bool on);
    void paintClockWhite();
    AudioSource* clockSound() const;
    Animator* clockAnimator() const;
    bool pauseCompleteOrFailShowing() const;
    GameObject* failSection(int index) const;
    void showFailSection(int index, bool on) const;

    // Links to other classes of the level (race coordinator, tutorial triggers, bike).
    void setRaceStartFlag(bool on);
    bool raceStartFlag() const;
    void setThrottleTrainingDone(bool done);
    void setInThrottleTrainingStretch(bool inside);
    void clearInAirTutorial();
    void setGo321ControlHiding(bool enabled);
    void evaluateThrottleTraining(bool forward);
    void evaluateBrakeTraining(bool brake);

    // Tutorial pieces (GameManagerTutorial.cpp, GameManagerTraining.cpp).
    void openTutorialStep();
    void closeTutorialStep();
    // A driving control went down: closes the open step when it is the one taught.
    void tutorialControlUsed(tutorial::Step control);
    // Per frame: with tilt control the balance step closes on a tilt.
    void watchTutorialStep();
    // Whether a press of the control counts (a step waiting for another control ignores it).
    bool takesPress(tutorial::Step control) const;
    void tutorialPaused();
    void tutorialResumed();
    void setInteractable(std::initializer_list<const Ref<GameObject>*> buttons, bool interactable);
    tutorial::Step openStep_ = tutorial::Step::None;
    bool throttleTakesTouches_ = true;
    bool brakeTakesTouches_ = true;
    bool leanTakesTouches_ = true;
    bool tutorialFreeze_ = false;  // a tutorial card holds the game at time scale 0
    std::vector<Ref<GameObject>> hiddenByPause_;
    // The settings screen's share timers; the first reports whether a settings manager exists.
    bool settingsManagerFocusLost();
    void settingsManagerFocusReturned();
    void focusLost();
    void focusGained();
    // The window is away (focus lost or minimised); both events may come for one leave.
    bool awayFromLevel_ = false;
    bool completionRewardStored_ = false;
    bool snapOpen_ = false;  // a crash photo is up and has not begun to close
    float timeScaleBeforeAway_ = 1.0f;
};

}  // namespace rf
