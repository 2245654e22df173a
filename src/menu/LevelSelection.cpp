/*
 * Turns a press on a level button into level statics, an analytics event and a delayed scene load.
 * The three number methods write MenuManager's statics first and then meet in NewLevelSeecltion,
 * which reads them back to choose the event, so calling it alone reports whatever was set last.
 * The load itself comes later, through the invoked Load method.
 */
#include "menu/LevelSelection.h"

#include "menu/MenuAds.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/Analytics.h"
#include "state/SceneFlow.h"
#include "state/SharedStatics.h"

namespace rf {

// Needs a running menu. The delayed call goes by name, so the picker passed in has to answer to a
// method called "Load".
void beginPickedLevelLoad(Behaviour& picker) {
    MenuManager& menu = *MenuManager::instance;
    menu.LoadingPanel->setActive(true);
    menu.levelSelectionPanel->setActive(false);
    picker.invoke("Load", 2.0f);
    shared::GameManager::star = 3;
}

void loadPickedLevel() {
    MenuManager::instance->mainmenumusic->stop();
    sceneflow::loadFollowingScene();
    guarded("picker banner", [] { menuads::hideBanner(); });
}

void LevelSelection::levNumberrr(int lvNum) {
    MenuManager::CurrentLevel = lvNum;
    NewLevelSeecltion();
}

void LevelSelection::SecondModelevNumberrr(int lvNum) {
    MenuManager::CurrentLevelSecondMode = lvNum;
    MenuManager::CurrentLevel = levels::kChallengeCurrentLevel;
    NewLevelSeecltion();
}

// A race choice carries no level number, so both statics get the same marker value.
void LevelSelection::thirdModeLevNum() {
    MenuManager::CurrentLevel = levels::kRaceCurrentLevel;
    MenuManager::CurrentLevelSecondMode = levels::kRaceCurrentLevel;
    NewLevelSeecltion();
}

void LevelSelection::NewLevelSeecltion() {
    beginPickedLevelLoad(*this);
    if (MenuManager::CurrentLevel > levels::kFreeRideLevels)
        Analytics::current().customEvent("level_start_45_mode2",
                                         {{"level_index", MenuManager::CurrentLevelSecondMode}});
    else
        Analytics::current().customEvent("level_start_45", {{"level_index", MenuManager::CurrentLevel}});
}

void LevelSelection::Load() {
    loadPickedLevel();
}

// A picker destroyed within the 2 s wait takes its pending load with it.
void LevelSelection::OnDestroy() {
    cancelInvoke("Load");
}

void LevelSelection::describe(TypeBuilder<LevelSelection>& t) {
    t.method("levNumberrr", &LevelSelection::levNumberrr)
        .method("SecondModelevNumberrr", &LevelSelection::SecondModelevNumberrr)
        .method("thirdModeLevNum", &LevelSelection::thirdModeLevNum)
        .method("NewLevelSeecltion", &LevelSelection::NewLevelSeecltion)
        .method("Load", &LevelSelection::Load);
}

}  // namespace rf
