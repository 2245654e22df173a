// STAND-IN until races and the AI opponent are built: the race operations of the GameManager do
// nothing yet and the race coordinator's start flag reads false. The race work replaces this
// file (opponent spawning, the coordinator's go_AI_bike flag).
#include "level/GameManager.h"

namespace rf {

void GameManager::InstantiateAiBike() {}
int GameManager::GetRandomValue(int i) {
    return i;
}

// The race coordinator's start flag (go_AI_bike).
void GameManager::setRaceStartFlag(bool) {}
bool GameManager::raceStartFlag() const {
    return false;
}

}  // namespace rf
