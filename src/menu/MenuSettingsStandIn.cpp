// STAND-IN until the settings panel has its volume sliders and quality steps: the two start-up
// steps they own do only what the menu needs of them today. The quality step writes its
// default, the sound step sets the mode-page locks; the switches are in MenuManagerSettings.cpp.
#include "menu/MenuManager.h"
#include "state/Keys.h"

namespace rf {

void MenuManager::OnStartChecking() {
    state::set(keys::qualityLevel, state::has(keys::qualityLevel) ? state::get(keys::qualityLevel) : 1);
}

void MenuManager::InitilizeSoundsss() {
    setModePageLocks();
}

}  // namespace rf
