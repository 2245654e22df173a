#pragma once

namespace rf {

// Puts the game's own sounds, skies and particle sprites into the engine's registries. Runs at
// start-up before any content loads; running it again changes nothing.
void registerGameContent();

}  // namespace rf
