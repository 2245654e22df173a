// The statics of GameManager and their reset.
#include "level/GameManager.h"
#include "state/Statics.h"

namespace rf {

Ref<GameManager> GameManager::instance;
float GameManager::currentTimer = 0.0f;
bool GameManager::isRespawn = false;
Vec3 GameManager::lastPointPosition = Vec3(0.0f, 0.0f, 0.0f);
int GameManager::ischance = 2;
int GameManager::jungleFreeRevive = 0;
int GameManager::isFail = 0;
int GameManager::skipcount = 0;
int GameManager::star = 3;
bool GameManager::fromGameManager = false;

// Repeats the initial values above one by one, so a static added there needs its line here as
// well, or it carries its last value past a reset. Note that ischance returns to 2 and star to 3,
// not to zero.
void GameManager::resetStatics() {
    instance.reset();
    currentTimer = 0.0f;
    isRespawn = false;
    lastPointPosition = Vec3(0.0f, 0.0f, 0.0f);
    ischance = 2;
    jungleFreeRevive = 0;
    isFail = 0;
    skipcount = 0;
    star = 3;
    fromGameManager = false;
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(GameManager, &rf::GameManager::resetStatics)
