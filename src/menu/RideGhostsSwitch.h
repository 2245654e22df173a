#pragma once

namespace rf {
class GameObject;
}

namespace rf::menu {

// The "GHOSTS: ON" / "GHOSTS: OFF" switch at the end of a row of the controls page: recordings of
// finished rides, the ghost of the best and the level page's personal bests (keys::RideGhosts).
// Made once, the first time the page shows.
void addRideGhostsSwitch(GameObject& row);
// What the switch says for the stored setting.
const char* rideGhostsSwitchText();

}  // namespace rf::menu
