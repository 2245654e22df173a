#pragma once
// MenuManager: the main menu. Its statics carry the player's choice from scene to scene; the
// instance part runs the menu scene: start-up, the button dispatcher, the Back key, the exit
// dialog, cross-promotion, the garage shop, mode and level pages, the race list and the race-bike
// proposal. The code is split by concern over the MenuManager*.cpp files.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/text/DateTime.h"
#include "state/Levels.h"
#include "state/SharedStatics.h"

namespace rf {

class AudioSource;
class Button;
class Label;
class ScrollView;
class Slider;
template <class T>
class TypeBuilder;
class garagecamer;

class MenuManager : public Behaviour, public shared::MenuManager {
  public:
    // The statics (`instance`, `CurrentLevel`, `CurrentBike`, `bikeindex`, the sound switches,
    // ...) live in shared::MenuManager (state/SharedStatics.h), so the level and the riding code
    // reach them without the menu.

    // The bike the main menu's showroom shows while the garage is closed.
    static constexpr int kShowroomBike = 5;

    // ---- scene objects and values of the menu content ----------------------------------------
    int VersionCode = shared::kDesignedVersionCode;  // appended to analytics event names
    Ref<GameObject> garage;                          // the 3D showroom behind the panels
    Ref<GameObject> menuPanel;                       // home state of the menu
    Ref<GameObject> dailyPanel;
    Ref<GameObject> getCoinsPanel;
    Ref<GameObject> claimTwitterReward;
    Ref<GameObject> didnotFollowTwitter;
    Ref<GameObject> settingsPanel;
    Ref<GameObject> bikeSelectionPanel;      // the garage panel; child 1 holds the arrows (children 1, 2)
    Ref<GameObject> exitPanel;               // "Yes" / "No"
    Ref<GameObject> bannerPlaceHolder;       // behind the large banner; the ad manager switches it
    Ref<GameObject> crossPlateFormAds;       // child 0 holds three promotions (children 0-2)
    Ref<GameObject> LoadingPanel;            // shown while a level loads
    Ref<GameObject> purchaseForcefullyPanl;  // the race-bike proposal
    Ref<GameObject> selectForcefully;        // its ride button
    Ref<GameObject> buyForcefully;           // its buy button; child 1 shows the price
    Ref<GameObject> MultiPlayerModeLocked;   // lock over the race-mode button (on its parent)
    Ref<GameObject> notEnoughCoins;          // the notice after a refused buy
    Ref<AudioSource> mainmenumusic;
    Ref<Label> fpsCounterText;           // frame-rate read-out, toggled with three fingers
    Ref<Label> timer;                    // daily-reward countdown
    std::vector<Ref<Label>> totalCoins;  // every coin counter of the menu
    // Settings panel: ticks of the music and sound switches and of control schemes 0 and 1.
    Ref<GameObject> musicTick;
    Ref<GameObject> soundTick;
    std::vector<Ref<GameObject>> enableSelectedController;
    Ref<Slider> musicVolumeSlider;                // 0-1, the menu music's volume
    Ref<Slider> soundVolumeSlider;                // 0-1, the game's master volume
    std::vector<Ref<GameObject>> qualityObjects;  // marks of quality steps 0-2
    int qualityCount = 1;                         // the quality step GameQuality applies

    // Outside pages (configuration of the menu content).
    std::string rateUsLink;
    std::string moreGamesLink;
    std::string privacyLink;
    std::string otherGameLink;

    // Garage catalogue: one entry per bike, index = bike index.
    std::vector<Ref<GameObject>> bikemodels;  // each model's parent is its stand
    std::vector<int> bikePrices;
    std::vector<std::string> bikeNames;
    Ref<GameObject> imgdetail;  // child i: detail card of bike i
    Ref<Label> Pricecoinstxt;
    Ref<Label> bikeNameText;
    Ref<GameObject> Buybtn;
    Ref<GameObject> Ridebtn;
    Ref<garagecamer> camGarage;  // the showroom camera's orbit

    // Daily rewards: per day 0-6 the day's card face (its parent carries the card's animator,
    // bool "Popup" and the "available" layer 1, and a button), the claimed tick, the prize
    // picture, the lock veil over a day not yet open, the "today" mark of a day ready to claim
    // and the "tomorrow" mark of the day the running wait leads to.
    std::vector<Ref<GameObject>> rewards;
    std::vector<Ref<GameObject>> ticks;
    std::vector<Ref<GameObject>> dayImgs;
    std::vector<Ref<GameObject>> dayLocks;
    std::vector<Ref<GameObject>> todayMarks;
    std::vector<Ref<GameObject>> nextMarks;
    Ref<ScrollView> dailyRewrad;  // the seven days side by side
    Ref<Label> dailyRewardDayText;
    Ref<Label> rewardText;
    Ref<GameObject> claimRewardBtn;   // child 1: its highlight
    Ref<GameObject> nextRewardRow;    // holds `timer`; shown while the wait runs
    Ref<GameObject> dailyReadyBadge;  // on the title screen's daily button while a day is ready

    // Free coins: the social buttons (two per network: icon and caption button), their
    // "CLAIMED" texts (video channel, page, account), the no-video notices, the share button
    // (child 0: its caption).
    std::vector<Ref<Button>> youtubeButton;
    std::vector<Ref<Button>> FacebookButton;
    std::vector<Ref<Button>> twitterButton;
    std::vector<Ref<Label>> claimedTxt;
    std::vector<Ref<GameObject>> notAvailableRew;
    Ref<GameObject> Sharebutton;
    std::string facebookLink;  // the game's page on the social network
    std::string twitterLink;   // the maker's account on the micro-blogging network
    // A visit to an outside page (or mail, or share) is pending: its reward is checked on return.
    bool isFacebookSharing = false;
    bool isTwitterSharing = false;
    bool isEmail = false;
    bool isSharing = false;
    DateTime startTime;  // when the game was left for the page
    DateTime endTime;

    int tempIndex = 0;           // equipped bike kept during the race-7 proposal
    bool isFirstTime = true;     // true until the menu first loses focus
    float mainTIme = 5.0f;       // minimum time away for the social reward
    float christmasTime = 0.0f;  // seconds left on the repeating 24-hour countdown

    // The level page: its offset (0, 10, 20, 30 free ride; 40, 50 challenge), its mode
    // (1 = free ride, anything else = challenge) and the challenge page's base (0 or 10).
    int modeNumber = 0;
    int checkMode = 1;
    int secondModeNumber = 0;
    // Per slot 0-9 of the page: lock marker, next-level marker (its parent carries the slot's
    // button, the marker an animation), completed marker, and the slot's six star images.
    std::vector<Ref<GameObject>> lockButtons;
    std::vector<Ref<GameObject>> openButtons;
    std::vector<Ref<GameObject>> completeButtons;
    std::vector<Ref<GameObject>> levelStars;
    Ref<ScrollView> levelSelectionScroll;
    // The same for the race list.
    std::vector<Ref<GameObject>> MultiplayerLocks;
    std::vector<Ref<GameObject>> openMultiplayer;
    std::vector<Ref<GameObject>> completeMultiplayer;
    Ref<ScrollView> levelSelectionMultiScroll;
    // Mode chooser, the page choosers of the two modes, the level page, the race list, the
    // race-mode notice; the page buttons that progress opens.
    Ref<GameObject> combinedModeSelection;
    Ref<GameObject> freeModeSelection;
    Ref<GameObject> challengeModeSelection;
    Ref<GameObject> levelSelectionPanel;
    Ref<GameObject> multiLevelSelectionPanel;
    Ref<GameObject> multiplayerPopup;
    Ref<Button> isLand;                             // free-ride page 2: "Levels" > 9
    Ref<Button> stoneHenge;                         // free-ride page 3: "Levels" >= 20
    Ref<Button> imPossible;                         // free-ride page 4: "Levels" >= 30
    Ref<Button> extreme;                            // challenge page 2: "LevelsSecondMode" > 9
    std::vector<Ref<GameObject>> lockButtonsModes;  // locks and badges of the page buttons
    std::vector<Ref<GameObject>> freeModesHighlighted;
    std::vector<Ref<GameObject>> freeModesInfo;
    std::vector<Ref<GameObject>> freeStartsBtn;
    std::vector<Ref<GameObject>> challengeModesHighlighted;
    std::vector<Ref<GameObject>> challengeModesInfo;
    std::vector<Ref<GameObject>> challStartsBtn;

    // ---- lifecycle ---------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // ---- buttons, Back key, dialogs ----------------------------------------------------------
    void buttonsargs(const std::string& btnName);
    void back_operation();
    void SetText();
    void Quit();
    void QuitAds();
    void Privacy();
    void GameLinks(const std::string& link);
    void GameLinks1(const std::string& link);
    void CrossAd();
    void CrossPlateAd();
    void Stunt2();
    void ShowBanner();
    void HideBanner();
    void MultiPopUp();
    void HideNotEnoughCoins();

    // ---- start-up steps ----------------------------------------------------------------------
    void UselessStartingInitilization();
    void OnStartChecking();
    void InitilizeSoundsss();

    // ---- settings panel ----------------------------------------------------------------------
    void VolumeFunctionMusic();
    void VolumeFunctionSound();
    void IncreaseQuality(int qualtyCount);
    void GameQuality();
    // The icon buttons beside the sliders: move a slider to `volume`, as a drag there would.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

    // ---- garage ------------------------------------------------------------------------------
    void Upgrade();
    void OffAutoRotate();
    void shopButtons();
    void PurchaseBikeForcefully();
    void PurchaseSecondLastBikeForcefully();

    // ---- level loaders -----------------------------------------------------------------------
    void LoadLevel(int levelNum);
    void LoadLevelMultiplayer(int thirdModeLevel);
    void LoadLevelSecondsMode(int levelNum);

    // ---- modes, pages, race list -------------------------------------------------------------
    void ModeNumberDefination(int mode);
    void MooddeeChecker(int modeeee);
    void LevelUnlockingWithMode();
    void LevelUnLockButton();
    void FreeRideSelection();
    void ChallengeRideSelection();
    void FreeRideHighlighted();
    void ModeSelectionnn();
    void MultiplayerUnLocking();
    void MultiplayerScrollingLevelSection();
    void RaceModeButton();
    void AdsAnimated();
    void FreeLevelsStarsScenario();
    void ChallengeLevelsStarsScenario();
    void setModePageLocks();
    void FocusNextLevel();

    // ---- daily rewards -----------------------------------------------------------------------
    void RewardButton();
    void OfferDailyReward();
    void ClaimYourReward();
    void GiveRewardHere(int day);
    void SeeRewardAvailableOrNot();
    void InitializeDailyRewardItems();
    void DailyRewardScrollSettings();
    void ScrolllingSettings();
    // Lifts day `index` (0-6) and names it and its prize under the list (a tap on its card).
    void FeatureDay(int index);
    void AnimationReverse(int index);
    void PlayAvailAnimation();

    // ---- social, share and video rewards -----------------------------------------------------
    void Like();
    void Follow();
    void InitilizeTwitterTimer();
    void FinalTwitterTimer();
    void ShareReward();
    void WatchVideoReward();
    void NoVideoAvailable();
    void NoVideoAvailbeHide();
    // Starts (true) or checks (false) the share button's cooldown.
    void checkTotalTimeForShare(bool reset);

    // ---- focus handling ----------------------------------------------------------------------
    void ReturnedFromFocused();
    void EnnableSounds();
    void DisableSounds();

    static void describe(TypeBuilder<MenuManager>& t);

  private:
    // Daily and social steps of the start and of every frame.
    void dailySetUp();
    void dailyFrame();
    void christmasCountdownStep();
    void socialButtonsAtStart();
    bool socialVisitPending() const;
    void showDayStates();
    void startNewWeekIfDone();
    void stopAvailableAnimations();
    static void describeDaily(TypeBuilder<MenuManager>& t);

    void showLoadingAndLoad(int sceneIndex);
    void leaveForLevel();
    void focusLost();
    void focusGained();
    void showSlot(int slot, int progress, int base);
    void showPageStars(int progress, int base, int lastLevel, std::string (*starsKey)(int), GameMode mode);
    void returnFromLevel();
    void unlockRaceModeButton();

    // Garage steps.
    void openGarage();
    void browse(int step);
    void showBike(int index);
    void showOnlyModel(int index);
    void showOnlyDetailCard(int index);
    void buyShownBike();
    void rideShownBike();
    void leaveGarage();
    void turnShowroomCamera(float speed);
    void resetShowroomCamera();
    void setArrowsClickable(bool clickable);
    void refuseBuy();
    void rideOnToModes();
    void recordRaceBikeRequirement();

    // Settings switches.
    bool settingsButton(const std::string& btnName);
    void showControlTicks(int scheme);
    void applyAudioSwitches();
    static void describeSettings(TypeBuilder<MenuManager>& t);
    void openProposal(int bike);
};

}  // namespace rf
