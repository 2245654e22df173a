// MenuManager: turning a level choice into a scene load.
#include "menu/MenuAds.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"

namespace rf {

void MenuManager::showLoadingAndLoad(int sceneIndex) {
    LoadingPanel->setActive(true);
    // A failing load leaves the loading panel up and the menu running.
    guarded("menu level load", [&] { Engine::current().loadSceneAsync(sceneIndex); });
}

void MenuManager::leaveForLevel() {
    state::set(keys::ChristmasTimeRunning, christmasTime);
    guarded("menu banner", [] { menuads::hideBanner(); });
}

void MenuManager::LoadLevel(int levelNum) {
    const sceneflow::LevelChoice choice = sceneflow::pageSlotChoice(modeNumber, levelNum);
    CurrentLevel = choice.currentLevel;
    if (choice.currentLevel == levels::kChallengeCurrentLevel)
        CurrentLevelSecondMode = choice.secondModeLevel;
    showLoadingAndLoad(choice.sceneIndex);
    leaveForLevel();
}

void MenuManager::LoadLevelMultiplayer(int thirdModeLevel) {
    LoadingPanel->setActive(true);
    CurrentLevel = levels::kRaceCurrentLevel;
    CurrentLevelThirdMode = thirdModeLevel;
    if (const int scene = sceneflow::raceScene(thirdModeLevel); scene >= 0)
        guarded("menu level load", [&] { Engine::current().loadSceneAsync(scene); });
    leaveForLevel();
}

// Not wired in the menu: it loads free-ride scenes only and leaves CurrentLevel as it is.
void MenuManager::LoadLevelSecondsMode(int levelNum) {
    CurrentLevelSecondMode = levelNum;
    showLoadingAndLoad(levelNum + modeNumber + 2);
    guarded("menu banner", [] { menuads::hideBanner(); });
}

}  // namespace rf
