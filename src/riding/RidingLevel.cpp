#include "riding/RidingLevel.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

namespace rf::riding {

GameObject* levelCameraRig() {
    LevelManager* level = LevelManager::inst.get();
    return level ? level->mainCamera.get() : nullptr;
}

Animator* levelCameraAnimator() {
    GameObject* rig = levelCameraRig();
    Animator* a = rig ? rig->getComponent<Animator>() : nullptr;
    if (!a) throw NullReferenceError("the level's camera rig has no animator");
    return a;
}

GameObject* levelCompleteObject() {
    LevelManager* level = LevelManager::inst.get();
    return level ? level->completeObject.get() : nullptr;
}

bool levelIsRain() {
    LevelManager* level = LevelManager::inst.get();
    return level && level->isRainLevel;
}

int levelTargetFlips() { return LevelManager::inst->targetFlips; }

AudioSource* levelSound(Ref<AudioSource> LevelManager::*source) {
    LevelManager* level = LevelManager::inst.get();
    return level ? (level->*source).get() : nullptr;
}

}  // namespace rf::riding
