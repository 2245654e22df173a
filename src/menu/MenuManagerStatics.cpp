// The statics of MenuManager and their reset.
#include "menu/MenuManager.h"
#include "state/Statics.h"

namespace rf {

// Shared by every MenuManager, so the selected level, bike and switches outlast a single menu
// object.
Ref<MenuManager> MenuManager::instance;
int MenuManager::CurrentLevel = 0;
int MenuManager::CurrentLevelSecondMode = 0;
int MenuManager::CurrentLevelThirdMode = 0;
int MenuManager::bikeindex = 0;
int MenuManager::CurrentBike = 0;
bool MenuManager::musiconoff = true;
bool MenuManager::soundonoff = true;
bool MenuManager::idDontComeAgain = false;

// Repeats the initial values given above; a new static needs its line in both places.
void MenuManager::resetStatics() {
    instance.reset();
    CurrentLevel = 0;
    CurrentLevelSecondMode = 0;
    CurrentLevelThirdMode = 0;
    bikeindex = 0;
    CurrentBike = 0;
    musiconoff = true;
    soundonoff = true;
    idDontComeAgain = false;
}

}  // namespace rf

// Stands outside the namespace, hence the qualified name.
RF_REGISTER_STATICS_RESET(MenuManager, &rf::MenuManager::resetStatics)
