#pragma once
// What the riding behaviours read from the running level's configuration.
#include "level/LevelManager.h"

namespace rf {

class Animator;
class AudioSource;

namespace riding {

// The follow camera rig of the level (nullptr when no level runs or it has none).
GameObject* levelCameraRig();
// The animator on the camera rig; throws NullReferenceError when there is none.
Animator* levelCameraAnimator();
// The finish marker (nullptr when none).
GameObject* levelCompleteObject();
bool levelIsRain();
int levelTargetFlips();
// One of the level's sound sources (nullptr when the level or the source is missing).
AudioSource* levelSound(Ref<AudioSource> LevelManager::*source);

}  // namespace riding
}  // namespace rf
