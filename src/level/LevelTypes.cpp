/*
 * Enters the level scene's behaviours in the type registry under fixed string names, together with
 * the painted promotion and tutorial pictures.
 */
#include "level/LevelTypes.h"

#include "level/CameraFlash.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/LightningFlash.h"
#include "level/PromoIcons.h"
#include "level/RainCurtain.h"
#include "level/ReviveOfferTimeout.h"
#include "level/SettingManagment.h"
#include "level/StarFxController.h"
#include "level/TutorialHand.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void registerLevelTypes() {
    registerType<LevelManager>("LevelManager");
    registerType<GameManager>("GameManager");
    // The registered name is a plain string apart from the class name, so renaming the class does
    // not rename the type in the registry.
    registerType<starFxController>("starFxController");
    registerPromoIcons();
    registerType<ReviveOfferTimeout>("ReviveOfferTimeout");
    registerType<SettingManagment>("SettingManagment");
    registerType<LightningFlash>("LightningFlash");
    registerType<RainCurtain>("RainCurtain");
    registerType<TutorialHand>("TutorialHand");
    registerTutorialPictures();
    registerType<CameraFlash>("CameraFlash");
}

}  // namespace rf
