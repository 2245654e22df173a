#include "game/content/GameSounds.h"

#include "game/content/ClipRecipes.h"
#include "platform/audio/AudioClips.h"

namespace rf {

void registerGameSounds() {
    AudioClips::define("engine", recipes::engineLoop);
    AudioClips::define("crash", recipes::crash);
    AudioClips::define("bonesCrack", recipes::bonesCrack);
    AudioClips::define("crowdCheer", recipes::crowdCheer);
    AudioClips::define("coin", recipes::coin);
    AudioClips::define("checkpoint", recipes::checkpointChime);
    AudioClips::define("countdownBeep", recipes::countdownBeep);
    AudioClips::define("fireworks", recipes::fireworks);
    AudioClips::define("thunder", [] { return recipes::thunder("thunder", 0x7A1Du); });
    AudioClips::define("thunder2", [] { return recipes::thunder("thunder2", 0x2B0Du); });
    AudioClips::define("thunder3", [] { return recipes::thunder("thunder3", 0x3C77u); });
    AudioClips::define("rain", recipes::rainLoop);
    AudioClips::define("menuMusic", recipes::menuMusic);
    AudioClips::define("levelMusic", recipes::levelMusic);
    AudioClips::define("click", recipes::buttonClick);
    AudioClips::define("levelComplete", recipes::levelComplete);
    AudioClips::define("levelFailed", recipes::levelFailed);
}

}  // namespace rf
