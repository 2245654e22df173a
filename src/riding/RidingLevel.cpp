/*
 * Gives riding code its view of the running level by two routes: level() calls an installed
 * function to get the controller, and the other helpers ask runningCourse() for configuration.
 * Neither result is cached here, so callers should fetch again rather than keep a pointer across
 * levels.
 */
#include "riding/RidingLevel.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace rf::riding {

namespace {
RidingLevel* (*g_levelSource)() = nullptr;
}

RidingLevel* level() {
    return g_levelSource ? g_levelSource() : nullptr;
}

void setLevelSource(RidingLevel* (*source)()) {
    g_levelSource = source;
}

GameObject* levelCameraRig() {
    LevelCourse* course = runningCourse();
    return course ? course->cameraRig() : nullptr;
}

Animator* levelCameraAnimator() {
    GameObject* rig = levelCameraRig();
    Animator* a = rig ? rig->getComponent<Animator>() : nullptr;
    if (!a) throw NullReferenceError("the level's camera rig has no animator");
    return a;
}

GameObject* levelCompleteObject() {
    LevelCourse* course = runningCourse();
    return course ? course->finishMarker() : nullptr;
}

bool levelIsRain() {
    LevelCourse* course = runningCourse();
    return course && course->rainLevel();
}

// Throws instead of returning 0, which a caller could mistake for a real target.
int levelTargetFlips() {
    LevelCourse* course = runningCourse();
    if (!course) throw NullReferenceError("no level runs");
    return course->flipTarget();
}

AudioSource* levelSound(CourseSound which) {
    LevelCourse* course = runningCourse();
    return course ? course->sound(which) : nullptr;
}

}  // namespace rf::riding
