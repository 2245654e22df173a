#pragma once
#include "state/Levels.h"

namespace rf {
class GameObject;
}

namespace rf::menu {

// Under a level slot's completed marker: the level's personal best, time and flips, beside its
// stars. Nothing (and any earlier line hidden) when the level has no best or the player has
// switched rides and ghosts off.
void showPersonalBest(GameObject& completedMarker, GameMode mode, int level, bool completed);

}  // namespace rf::menu
