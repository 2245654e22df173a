// MenuManager: the start sequence, per-frame work, destruction and the content description.
#include "menu/MenuManager.h"

#include "ads/AdsManager.h"
#include "garage/garagecamer.h"
#include "menu/MenuAds.h"
#include "menu/MenuObjects.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Guarded.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "state/Keys.h"

namespace rf {

namespace {
// The version code of the running menu, for the analytics events sent in levels.
int runningMenuVersionCode() {
    // Asked from other scenes too, where no menu may be running; the designed code then stands in.
    MenuManager* menu = MenuManager::instance.get();
    return menu ? menu->VersionCode : shared::kDesignedVersionCode;
}
// Installed during static initialisation, before any menu exists. The function looks up the menu
// when it is called, so an edited VersionCode on the running menu is picked up without installing
// it again.
[[maybe_unused]] const bool versionCodeSourceInstalled =
    (shared::setVersionCodeSource(&runningMenuVersionCode), true);

// Every delayed call the menu may leave pending; destroying the menu cancels them all.
constexpr const char* kDelayedCalls[] = {"UselessStartingInitilization",
                                         "OnStartChecking",
                                         "InitilizeSoundsss",
                                         "CrossAd",
                                         "RewardButton",
                                         "OfferDailyReward",
                                         "MultiPopUp",
                                         "OffAutoRotate",
                                         "shopButtons",
                                         "QuitAds",
                                         "PlayAvailAnimation",
                                         "GameQuality",
                                         "ReturnedFromFocused",
                                         "NoVideoAvailbeHide",
                                         "HideNotEnoughCoins",
                                         "FocusNextLevel"};
}  // namespace

// Publishes the menu, queues the delayed start work, restores saved state and then handles a
// return from a level. The order matters: code that goes through MenuManager::instance, such as
// the ad manager's side of the menu, needs it set, and returnFromLevel can cancel only delayed
// calls that are already queued.
void MenuManager::Start() {
    if (GameObject* showroom = garage.get()) showroom->setActive(true);
    instance = refAs<MenuManager>();
    // focusLost slows time to 0.0001, and a scene played before may have left its own scale; the
    // menu starts at normal speed either way.
    Time::setTimeScale(1.0f);

    // Due half a second before the two calls below it, and dropped altogether when returnFromLevel
    // finds a flag set.
    invoke("UselessStartingInitilization", 1.5f);
    invoke("OnStartChecking", 2.0f);
    invoke("InitilizeSoundsss", 2.0f);
    // Fills the coin counters at once; otherwise they would show their designed text until the
    // delayed start work refreshes them 1.5 s later.
    SetText();

    // The repeating 24-hour countdown.
    if (state::has(keys::Christmastime)) {
        // Resumes from the seconds that focusLost and leaveForLevel save.
        christmasTime = state::get(keys::ChristmasTimeRunning);
    } else {
        // The first launch marks the key and stores the full length straight away, so the next
        // start finds both the mark and a value to resume from.
        state::mark(keys::Christmastime);
        christmasTime = keys::kChristmasCountdownSeconds;
        state::set(keys::ChristmasTimeRunning, christmasTime);
    }

    // Cross-promotion on every second launch, once per run.
    if (state::get(keys::CrossPlateFormAd) % 2 == 1 && !idDontComeAgain) {
        // Set before the call is queued, so a later Start that sees the flag skips the promotion.
        // A counter of 3 leaves remainder 1 and queues it; a counter of 4 does not.
        idDontComeAgain = true;
        invoke("CrossAd", 0.0f);
    }
    mainTIme = 5.0f;
    dailySetUp();

    shared::GameManager::isRespawn = false;
    // Written on every start, so bike 0 has its entry even with an empty store.
    Store::setInt(keys::bike(0), 1);
    // The chosen bike and the one on display are separate: bikeindex comes from the store, while
    // the showroom opens on the fixed kShowroomBike.
    bikeindex = state::get(keys::BikeModels);
    showOnlyModel(kShowroomBike);
    showOnlyDetailCard(kShowroomBike);

    // A failure while returning ends this step alone; the race unlocking and the banners below
    // still run.
    guarded("menu return from a level", [&] { returnFromLevel(); });

    unlockRaceModeButton();
    MultiplayerUnLocking();

    guarded("menu banners", [] {
        menuads::DesssssRelatedToSize();
        menuads::_show_pelto_Banner(ads::AdPosition::Top, ads::AdPlacement::LevelSelection);
    });
}

// Acts on the flags a level leaves behind. upgrade wins: with both set, isMoodSelection stays set
// and is not handled in this call. Each branch cancels the delayed start work but still opens the
// page buttons, directly or through ModeSelectionnn. The other steps of
// UselessStartingInitilization are then skipped, so a start step that is also needed after a level
// cannot live there alone.
void MenuManager::returnFromLevel() {
    if (shared::GameManager::upgrade) {
        // CurrentLevelThirdMode 5 without the first mark forces the first purchase screen. Level 7
        // without the second mark reaches the last branch. Everything else opens the plain
        // upgrade: level 5 with the first mark stored fails the first test, then passes the second
        // because 5 is not 7.
        if (!state::has(keys::PurchaseForcefully) && CurrentLevelThirdMode == 5)
            PurchaseBikeForcefully();
        else if (state::has(keys::PurchaseForcefullyAgain) || CurrentLevelThirdMode != 7)
            Upgrade();
        else
            PurchaseSecondLastBikeForcefully();
        shared::GameManager::upgrade = false;
        cancelInvoke("UselessStartingInitilization");
        FreeRideHighlighted();
    } else if (shared::GameManager::isMoodSelection) {
        shared::GameManager::isMoodSelection = false;
        ModeSelectionnn();
        cancelInvoke("UselessStartingInitilization");
    }
}

// Opens the race mode when the two progress counters add up to at least 40, or when MultiPlayer is
// stored as 1. Levels 25 and LevelsSecondMode 15 are enough; 25 and 14 are not, unless the stored
// value helps. It never locks the mode again, it just leaves the button as designed.
void MenuManager::unlockRaceModeButton() {
    if (state::get(keys::Levels) + state::get(keys::LevelsSecondMode) <= 39 &&
        state::get(keys::MultiPlayer) != 1)
        return;
    // The lock lies on top of the button as its child, so the button is found through the lock's
    // parent. A menu without a lock object has nothing to open.
    GameObject* lock = MultiPlayerModeLocked.get();
    if (!lock) return;
    lock->setActive(false);
    if (GameObject* holder = lock->parentObject())
        if (auto* button = holder->getComponent<Button>()) {
            // The component's enabled state and its interactable flag are separate settings, so
            // both are switched on.
            button->setEnabled(true);
            button->interactable = true;
        }
}

// Runs 1.5 s after Start unless a return from a level cancelled it. The coin counters are written
// a second time here, which picks up coins gained since Start.
void MenuManager::UselessStartingInitilization() {
    FreeRideHighlighted();
    if (GameObject* coins = getCoinsPanel.get()) coins->setActive(false);
    socialButtonsAtStart();
    applyAudioSwitches();
    SetText();
}

// The read-out is optional, so the label is tested before its game object is taken. The daily work
// runs each frame regardless of input, and before the back key, whose handling may change which
// panel is open.
void MenuManager::Update() {
    // Three fingers or more: the frame-rate read-out flips every frame they stay down.
    if (Input::current().fingerCount() > 2)
        if (GameObject* readout = fpsCounterText ? &fpsCounterText->gameObject() : nullptr)
            readout->setActive(!readout->activeSelf());
    dailyFrame();
    if (_ads_manager::backKeyForScene()) back_operation();  // a showing ad takes the back key
}

// Calls are cancelled by name, so a new invoke anywhere in MenuManager needs its exact string
// added to kDelayedCalls; otherwise it stays pending when the menu goes.
void MenuManager::OnDestroy() {
    for (const char* call : kDelayedCalls) cancelInvoke(call);
}

// Reads the stored coins each time and keeps no copy, so code that changes the coins has to call
// this afterwards for the counters to follow. The ad manager reaches it through the menu side in
// MenuAds.
void MenuManager::SetText() {
    const std::string coins = std::to_string(state::get(keys::Coins));
    for (auto& counter : totalCoins) menu::setText(counter, coins);
}

// Binds members to the names that content and delayed calls use. The strings are the contract: a
// C++ member can be renamed freely as long as its string stays, while changing a string breaks
// whatever refers to it. A method started through invoke needs its name registered as well.
void MenuManager::describe(TypeBuilder<MenuManager>& t) {
    t.field("VersionCode", &MenuManager::VersionCode)
        .field("garage", &MenuManager::garage)
        .field("menuPanel", &MenuManager::menuPanel)
        .field("dailyPanel", &MenuManager::dailyPanel)
        .field("getCoinsPanel", &MenuManager::getCoinsPanel)
        .field("claimTwitterReward", &MenuManager::claimTwitterReward)
        .field("didnotFollowTwitter", &MenuManager::didnotFollowTwitter)
        .field("settingsPanel", &MenuManager::settingsPanel)
        .field("bikeSelectionPanel", &MenuManager::bikeSelectionPanel)
        .field("exitPanel", &MenuManager::exitPanel)
        .field("bannerPlaceHolder", &MenuManager::bannerPlaceHolder)
        .field("crossPlateFormAds", &MenuManager::crossPlateFormAds)
        .field("LoadingPanel", &MenuManager::LoadingPanel)
        .field("purchaseForcefullyPanl", &MenuManager::purchaseForcefullyPanl)
        .field("selectForcefully", &MenuManager::selectForcefully)
        .field("buyForcefully", &MenuManager::buyForcefully)
        .field("MultiPlayerModeLocked", &MenuManager::MultiPlayerModeLocked)
        .field("notEnoughCoins", &MenuManager::notEnoughCoins)
        .field("mainmenumusic", &MenuManager::mainmenumusic)
        .field("fpsCounterText", &MenuManager::fpsCounterText)
        .field("timer", &MenuManager::timer)
        .field("totalCoins", &MenuManager::totalCoins)
        .field("musicTick", &MenuManager::musicTick)
        .field("soundTick", &MenuManager::soundTick)
        .field("enableSelectedController", &MenuManager::enableSelectedController)
        .field("rateUsLink", &MenuManager::rateUsLink)
        .field("moreGamesLink", &MenuManager::moreGamesLink)
        .field("privacyLink", &MenuManager::privacyLink)
        .field("otherGameLink", &MenuManager::otherGameLink)
        .field("bikemodels", &MenuManager::bikemodels)
        .field("bikePrices", &MenuManager::bikePrices)
        .field("bikeNames", &MenuManager::bikeNames)
        .field("imgdetail", &MenuManager::imgdetail)
        .field("Pricecoinstxt", &MenuManager::Pricecoinstxt)
        .field("bikeNameText", &MenuManager::bikeNameText)
        .field("Buybtn", &MenuManager::Buybtn)
        .field("Ridebtn", &MenuManager::Ridebtn)
        .field("camGarage", &MenuManager::camGarage)
        .field("tempIndex", &MenuManager::tempIndex)
        .field("isFirstTime", &MenuManager::isFirstTime)
        .field("mainTIme", &MenuManager::mainTIme)
        .field("christmasTime", &MenuManager::christmasTime)
        .field("modeNumber", &MenuManager::modeNumber)
        .field("checkMode", &MenuManager::checkMode)
        .field("secondModeNumber", &MenuManager::secondModeNumber)
        .field("lockButtons", &MenuManager::lockButtons)
        .field("openButtons", &MenuManager::openButtons)
        .field("completeButtons", &MenuManager::completeButtons)
        .field("levelStars", &MenuManager::levelStars)
        .field("levelSelectionScroll", &MenuManager::levelSelectionScroll)
        .field("MultiplayerLocks", &MenuManager::MultiplayerLocks)
        .field("openMultiplayer", &MenuManager::openMultiplayer)
        .field("completeMultiplayer", &MenuManager::completeMultiplayer)
        .field("levelSelectionMultiScroll", &MenuManager::levelSelectionMultiScroll)
        .field("combinedModeSelection", &MenuManager::combinedModeSelection)
        .field("freeModeSelection", &MenuManager::freeModeSelection)
        .field("challengeModeSelection", &MenuManager::challengeModeSelection)
        .field("levelSelectionPanel", &MenuManager::levelSelectionPanel)
        .field("multiLevelSelectionPanel", &MenuManager::multiLevelSelectionPanel)
        .field("multiplayerPopup", &MenuManager::multiplayerPopup)
        .field("isLand", &MenuManager::isLand)
        .field("stoneHenge", &MenuManager::stoneHenge)
        .field("imPossible", &MenuManager::imPossible)
        .field("extreme", &MenuManager::extreme)
        .field("lockButtonsModes", &MenuManager::lockButtonsModes)
        .field("freeModesHighlighted", &MenuManager::freeModesHighlighted)
        .field("freeModesInfo", &MenuManager::freeModesInfo)
        .field("freeStartsBtn", &MenuManager::freeStartsBtn)
        .field("challengeModesHighlighted", &MenuManager::challengeModesHighlighted)
        .field("challengeModesInfo", &MenuManager::challengeModesInfo)
        .field("challStartsBtn", &MenuManager::challStartsBtn);
    // Both helpers add to the same builder, so a name registered there belongs to the same type as
    // those listed here and should not be repeated.
    describeDaily(t);
    describeSettings(t);
    t.method("buttonsargs", &MenuManager::buttonsargs)
        .method("back_operation", &MenuManager::back_operation)
        .method("SetText", &MenuManager::SetText)
        .method("Quit", &MenuManager::Quit)
        .method("QuitAds", &MenuManager::QuitAds)
        .method("Privacy", &MenuManager::Privacy)
        .method("GameLinks", &MenuManager::GameLinks)
        .method("GameLinks1", &MenuManager::GameLinks1)
        .method("CrossAd", &MenuManager::CrossAd)
        .method("CrossPlateAd", &MenuManager::CrossPlateAd)
        .method("Stunt2", &MenuManager::Stunt2)
        .method("ShowBanner", &MenuManager::ShowBanner)
        .method("HideBanner", &MenuManager::HideBanner)
        .method("MultiPopUp", &MenuManager::MultiPopUp)
        .method("HideNotEnoughCoins", &MenuManager::HideNotEnoughCoins)
        .method("UselessStartingInitilization", &MenuManager::UselessStartingInitilization)
        .method("OnStartChecking", &MenuManager::OnStartChecking)
        .method("InitilizeSoundsss", &MenuManager::InitilizeSoundsss)
        .method("Upgrade", &MenuManager::Upgrade)
        .method("OffAutoRotate", &MenuManager::OffAutoRotate)
        .method("shopButtons", &MenuManager::shopButtons)
        .method("PurchaseBikeForcefully", &MenuManager::PurchaseBikeForcefully)
        .method("PurchaseSecondLastBikeForcefully", &MenuManager::PurchaseSecondLastBikeForcefully)
        .method("LoadLevel", &MenuManager::LoadLevel)
        .method("LoadLevelMultiplayer", &MenuManager::LoadLevelMultiplayer)
        .method("LoadLevelSecondsMode", &MenuManager::LoadLevelSecondsMode)
        .method("ModeNumberDefination", &MenuManager::ModeNumberDefination)
        .method("MooddeeChecker", &MenuManager::MooddeeChecker)
        .method("LevelUnlockingWithMode", &MenuManager::LevelUnlockingWithMode)
        .method("LevelUnLockButton", &MenuManager::LevelUnLockButton)
        .method("FreeRideSelection", &MenuManager::FreeRideSelection)
        .method("ChallengeRideSelection", &MenuManager::ChallengeRideSelection)
        .method("FreeRideHighlighted", &MenuManager::FreeRideHighlighted)
        .method("ModeSelectionnn", &MenuManager::ModeSelectionnn)
        .method("MultiplayerUnLocking", &MenuManager::MultiplayerUnLocking)
        .method("MultiplayerScrollingLevelSection", &MenuManager::MultiplayerScrollingLevelSection)
        .method("RaceModeButton", &MenuManager::RaceModeButton)
        .method("AdsAnimated", &MenuManager::AdsAnimated)
        .method("FreeLevelsStarsScenario", &MenuManager::FreeLevelsStarsScenario)
        .method("ChallengeLevelsStarsScenario", &MenuManager::ChallengeLevelsStarsScenario)
        .method("FocusNextLevel", &MenuManager::FocusNextLevel)
        .method("ReturnedFromFocused", &MenuManager::ReturnedFromFocused)
        .method("EnnableSounds", &MenuManager::EnnableSounds)
        .method("DisableSounds", &MenuManager::DisableSounds);
}

}  // namespace rf
