// STAND-IN until level scripting is built: the GameManager operation that belongs to it does
// nothing yet. That work replaces this file with the intro's control hiding.
#include "level/GameManager.h"

namespace rf {

// ---- link to the intro ----
// The intro's behaviour that hides the driving controls for its first 4.01 s
// (HideandShowControls) comes with level scripting; until then the intro has none to switch.
void GameManager::setGo321ControlHiding(bool) {}

}  // namespace rf
