/*
 * Makes the menu's behaviours known to the type system under fixed names, so that content can
 * refer to them by string. One function performs all the registrations and keeps no state of its
 * own.
 */
#include "menu/MenuTypes.h"

#include "menu/ControlsSettings.h"
#include "menu/DailyRewardNew.h"
#include "menu/FPSCounter3Finger.h"
#include "menu/FeedbackMail.h"
#include "menu/GT_CanvasController.h"
#include "menu/LevelSelection.h"
#include "menu/MenuManager.h"
#include "menu/ModeSelection.h"
#include "menu/PlayScript.h"
#include "menu/ShareNetwork.h"
#include "menu/SplashScript.h"
#include "menu/performaceControl.h"
#include "platform/core/TypeBuilder.h"
#include "state/SceneFlowLoadScene.h"

namespace rf {

// Each string repeats its class name exactly, odd spelling and letter case included. Changing one
// breaks content that uses the old name, and a new behaviour needs its own line here.
void registerMenuTypes() {
    registerType<MenuManager>("MenuManager");
    registerType<ModeSelection>("ModeSelection");
    registerType<SplashScript>("SplashScript");
    registerType<loadScene>("loadScene");
    registerType<LevelSelection>("LevelSelection");
    registerType<PlayScript>("PlayScript");
    registerType<performaceControl>("performaceControl");
    registerType<lightIntensity>("lightIntensity");
    registerType<FPSCounter3Finger>("FPSCounter3Finger");
    registerType<GT_CanvasController>("GT_CanvasController");
    registerType<DailyRewardNew>("DailyRewardNew");
    registerType<ShareNetwork>("ShareNetwork");
    registerType<ControlsSettings>("ControlsSettings");
    registerType<FEED>("FEED");
    registerType<SendMailClass>("SendMailClass");
}

}  // namespace rf
