#include "game/content/GameContent.h"

#include "game/content/GameParticleSprites.h"
#include "game/content/GameSkies.h"
#include "game/content/GameSounds.h"

namespace rf {

void registerGameContent() {
    // Once per run: a second definition would drop the sounds already made.
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerGameSounds();
    registerGameSkies();
    registerGameParticleSprites();
}

}  // namespace rf
