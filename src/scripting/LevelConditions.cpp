/*
 * Answers questions about the level being played from the shared menu numbers, read anew on each
 * call. Where level and challenge are both tested, either match is enough.
 */
#include "scripting/LevelConditions.h"

#include "state/SharedStatics.h"

namespace rf::scripting {

namespace {
int current() {
    return shared::MenuManager::CurrentLevel;
}
int lastChallenge() {
    return shared::MenuManager::CurrentLevelSecondMode;
}
}  // namespace

bool animationStartersRearm() {
    return current() == 32 || current() > 40;
}

bool timedAnimationRearms() {
    return current() == 39 || lastChallenge() == 9;
}

bool boatsShown() {
    // Level 20 still shows them; 21 does not.
    return current() <= 20;
}

bool liftKeepsControls() {
    return current() == 28 || lastChallenge() == 19;
}

bool playingLevel(int level) {
    return current() == level;
}

}  // namespace rf::scripting
