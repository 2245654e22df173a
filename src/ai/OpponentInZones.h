#pragma once

namespace rf::ai {

// Lets the bike-state zones reach the race opponent (Motorcycle_Controller_AI.instance).
void installOpponentInZones();

}  // namespace rf::ai
