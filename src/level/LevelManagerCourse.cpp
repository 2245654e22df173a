// The level's configuration as the riding behaviours and the camera zones read it.
#include "camera/SmoothFollow.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace rf {

namespace {
// Registered during static initialisation, before any level exists. The lambda reads inst at each
// request, so the answer follows the current level and is null while inst is empty.
[[maybe_unused]] const bool courseSourceInstalled =
    (setRunningCourseSource([]() -> LevelCourse* { return LevelManager::inst.get(); }), true);
}  // namespace

GameObject* LevelManager::cameraRig() const {
    return mainCamera.get();
}

// Changes only the follow target; without a rig, or with a rig that has no SmoothFollow, the
// camera stays as it was.
void LevelManager::pointFollowCameraAt(GameObject& target) {
    if (GameObject* rig = mainCamera.get())
        if (auto* follow = rig->getComponent<SmoothFollow>()) follow->target = target.refAs<GameObject>();
}

GameObject* LevelManager::finishMarker() const {
    return completeObject.get();
}

bool LevelManager::rainLevel() const {
    return isRainLevel;
}

int LevelManager::flipTarget() const {
    return targetFlips;
}

// The result is also null when the level leaves that sound unassigned, so callers have to check
// it.
AudioSource* LevelManager::sound(CourseSound which) const {
    switch (which) {
        case CourseSound::Checkpoint:
            return chechkpointsound.get();
        case CourseSound::Complete:
            return CompleteSound.get();
        case CourseSound::FireWork:
            return FireWorkSound.get();
        case CourseSound::Rain:
            return RainSound.get();
    }
    return nullptr;
}

}  // namespace rf
