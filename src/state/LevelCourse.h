#pragma once
// The running level's configuration as the subsystems below the level read it: the riding
// behaviours, the camera zones. The level's configuration object implements it and installs the
// reader when its code is linked; without a running level every reader gets nullptr.
#include "platform/core/Ref.h"

namespace rf {

class AudioSource;
class GameObject;

// The level sounds the riding behaviours play.
enum class CourseSound { Checkpoint, Complete, FireWork, Rain };

class LevelCourse {
  public:
    virtual ~LevelCourse() = default;

    // The follow camera rig (nullptr when the level has none).
    virtual GameObject* cameraRig() const = 0;
    // The follow camera on the rig trails `target` from now on (nothing without one).
    virtual void pointFollowCameraAt(GameObject& target) = 0;
    // The finish marker (nullptr when none).
    virtual GameObject* finishMarker() const = 0;
    virtual bool rainLevel() const = 0;
    // Flips needed in the flip races.
    virtual int flipTarget() const = 0;
    // One of the level's sound sources (nullptr when it has none).
    virtual AudioSource* sound(CourseSound which) const = 0;
};

// The running level's configuration, or nullptr.
LevelCourse* runningCourse();
void setRunningCourseSource(LevelCourse* (*source)());

}  // namespace rf
