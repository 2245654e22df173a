#pragma once

namespace rf {

// The game's particle sprites: "coin", a gold coin with a rim seen face on (the coin shower).
void registerGameParticleSprites();

}  // namespace rf
