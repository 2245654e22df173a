// MenuManager: start, per-frame work and the content description.
#include "menu/MenuManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "state/Keys.h"

namespace rf {

namespace {
// The version code of the running menu, for the analytics events sent in levels.
int runningMenuVersionCode() {
    MenuManager* menu = MenuManager::instance.get();
    return menu ? menu->VersionCode : shared::kDesignedVersionCode;
}
[[maybe_unused]] const bool versionCodeSourceInstalled =
    (shared::setVersionCodeSource(&runningMenuVersionCode), true);
}  // namespace

void MenuManager::Start() {
    instance = refAs<MenuManager>();
    shared::GameManager::isRespawn = false;
    if (state::has(keys::Christmastime)) {
        christmasTime = state::get(keys::ChristmasTimeRunning);
    } else {
        state::mark(keys::Christmastime);
        christmasTime = keys::kChristmasCountdownSeconds;
        state::set(keys::ChristmasTimeRunning, christmasTime);
    }
}

void MenuManager::Update() {
    // Three fingers or more: the frame-rate read-out flips every frame they stay down.
    if (Input::current().touchCount() > 2)
        if (GameObject* readout = fpsCounterText ? &fpsCounterText->gameObject() : nullptr)
            readout->setActive(!readout->activeSelf());
}

void MenuManager::OnDestroy() {
    cancelInvoke("ReturnedFromFocused");
}

void MenuManager::describe(TypeBuilder<MenuManager>& t) {
    t.field("LoadingPanel", &MenuManager::LoadingPanel)
        .field("levelSelectionPanel", &MenuManager::levelSelectionPanel)
        .field("menuPanel", &MenuManager::menuPanel)
        .field("exitPanel", &MenuManager::exitPanel)
        .field("bikeSelectionPanel", &MenuManager::bikeSelectionPanel)
        .field("mainmenumusic", &MenuManager::mainmenumusic)
        .field("fpsCounterText", &MenuManager::fpsCounterText)
        .field("VersionCode", &MenuManager::VersionCode)
        .field("modeNumber", &MenuManager::modeNumber)
        .field("checkMode", &MenuManager::checkMode)
        .field("secondModeNumber", &MenuManager::secondModeNumber)
        .field("lockButtons", &MenuManager::lockButtons)
        .field("openButtons", &MenuManager::openButtons)
        .field("completeButtons", &MenuManager::completeButtons)
        .field("levelSelectionScroll", &MenuManager::levelSelectionScroll)
        .field("combinedModeSelection", &MenuManager::combinedModeSelection)
        .field("freeModeSelection", &MenuManager::freeModeSelection)
        .field("challengeModeSelection", &MenuManager::challengeModeSelection)
        .field("isLand", &MenuManager::isLand)
        .field("stoneHenge", &MenuManager::stoneHenge)
        .field("imPossible", &MenuManager::imPossible)
        .field("extreme", &MenuManager::extreme)
        .field("christmasTime", &MenuManager::christmasTime)
        .field("isFirstTime", &MenuManager::isFirstTime)
        .method("LoadLevel", &MenuManager::LoadLevel)
        .method("LoadLevelMultiplayer", &MenuManager::LoadLevelMultiplayer)
        .method("LoadLevelSecondsMode", &MenuManager::LoadLevelSecondsMode)
        .method("ModeNumberDefination", &MenuManager::ModeNumberDefination)
        .method("MooddeeChecker", &MenuManager::MooddeeChecker)
        .method("LevelUnlockingWithMode", &MenuManager::LevelUnlockingWithMode)
        .method("ModeSelectionnn", &MenuManager::ModeSelectionnn)
        .method("FreeRideHighlighted", &MenuManager::FreeRideHighlighted)
        .method("ReturnedFromFocused", &MenuManager::ReturnedFromFocused)
        .method("EnnableSounds", &MenuManager::EnnableSounds)
        .method("DisableSounds", &MenuManager::DisableSounds);
}

}  // namespace rf
