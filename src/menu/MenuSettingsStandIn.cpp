// STAND-IN until the settings panel is built: the two start-up steps it owns do only what the
// menu needs of them today. The quality step writes its default, the sound step sets the
// mode-page locks; the sliders, ticks and quality levels come with the settings work.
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
