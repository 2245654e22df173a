/*
 * Trails the target in LateUpdate through followBehind, with distance and height as the current
 * goal. The zones steer it by changing those fields or childCamera's field of view: setters at
 * once, the camerasssDis methods through delayed calls on this object, and the zoom routines in a
 * loop on whichever behaviour starts them. They write the same fields, so overlapping changes mix.
 * Start publishes the camera in ins, where the zones find it.
 */
#include "camera/SmoothFollow.h"

#include "camera/FollowStep.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {

Ref<SmoothFollow> SmoothFollow::ins;

void SmoothFollow::resetStatics() {
    ins.reset();
}

void SmoothFollow::Start() {
    // The camera that started last is the one the zones reach.
    ins = refAs<SmoothFollow>();
    invoke("cam", 0.5f);
}

void SmoothFollow::OnDestroy() {
    cancelInvoke("zooomOutdissss");
    cancelInvoke("zooomdissss");
    cancelInvoke("cam");
}

void SmoothFollow::LateUpdate() {
    GameObject* followed = target.get();
    if (!followed) return;
    Transform& targetTransform = followed->transform();

    if (shared::Motorcycle_Controller::crashed) {
        // A wrecked bike: hold position and keep looking at the bike's fixed part (child 5 of its root).
        Transform* bikeRoot = targetTransform.parent();
        // Needs at least six children; with fewer, the camera keeps its last rotation as well as
        // its place.
        if (bikeRoot && bikeRoot->childCount() > 5) transform().lookAt(bikeRoot->child(5).position());
        return;
    }
    followBehind(transform(), targetTransform, {distance, height, heightDamping, rotationDamping},
                 Time::deltaTime());
}

void SmoothFollow::ChangeCameraAngleTop() {
    height = 10.0f;
}
void SmoothFollow::ChangeCameraAngleNormal() {
    height = 3.0f;
}
// Shows as a jump on the next follow step, since followBehind eases height but not distance.
void SmoothFollow::ChangeCameraDistanceZoomOut() {
    distance = 22.0f;
}
void SmoothFollow::ChangeCameraDistanceZoomIn() {
    distance = 12.0f;
}

void SmoothFollow::scheduleSteps(const char* step) {
    for (float delay : kStepDelays) invoke(step, delay);
}

// Adds 0.1 at once and then 19 steps of 0.11 over 1.4 s, 2.19 in all: 10 becomes 12.19, with the
// height left at 3.
void SmoothFollow::camerasssDisOut() {
    distance += 0.1f;
    scheduleSteps("zooomOutdissss");
}

// Takes off 19 times 0.11, or 2.09: 10 becomes 7.91, with the height left at 4.
void SmoothFollow::camerasssDisIN() {
    scheduleSteps("zooomdissss");
}

void SmoothFollow::zooomOutdissss() {
    height = 3.0f;
    distance += 0.11f;
}

void SmoothFollow::zooomdissss() {
    height = 4.0f;
    distance -= 0.11f;
}

void SmoothFollow::cam() {
    if (auto* own = gameObject().getComponent<Camera>()) own->setEnabled(false);
}

// The routines hold the camera by a weak handle: they run on a zone's behaviour, and a camera
// destroyed before that zone ends them (the next use of the handle throws) instead of dangling.
namespace {
constexpr float kRoutineWait = 0.1f;

// From 10 this takes about 25 steps, some 2.5 s; at 15 or more, such as the 22 of
// ChangeCameraDistanceZoomOut, it ends at once.
Routine stepDistanceUp(Ref<SmoothFollow> follow) {
    while (follow->distance < 15.0f) {
        follow->distance += 0.2f;
        co_await WaitForSeconds{kRoutineWait};
    }
}

Routine stepDistanceDown(Ref<SmoothFollow> follow) {
    while (follow->distance > 11.0f) {
        follow->distance -= 0.2f;
        co_await WaitForSeconds{kRoutineWait};
    }
}

// Heads for 65 but stops once the view is 60 or wider.
Routine widenFieldOfView(Ref<SmoothFollow> follow) {
    while (follow->childCamera->fieldOfView < 60.0f) {
        // Looked up afresh on each pass, because the camera may be destroyed during the wait.
        Camera& view = *follow->childCamera;
        // Aiming past 60 keeps the steps from dying away before the limit: with 0.02 s, 50 becomes
        // 50.3 and 59 still moves to 59.12.
        view.fieldOfView = math::lerp(view.fieldOfView, 65.0f, Time::smoothDeltaTime());
        co_await WaitForSeconds{kRoutineWait};
    }
}

Routine narrowFieldOfView(Ref<SmoothFollow> follow) {
    while (follow->childCamera->fieldOfView > 55.0f) {
        Camera& view = *follow->childCamera;
        view.fieldOfView = math::lerp(view.fieldOfView, 55.0f, Time::deltaTime());
        co_await WaitForSeconds{kRoutineWait};
    }
}
}  // namespace

Routine SmoothFollow::camerasssZoomOut() {
    return stepDistanceUp(refAs<SmoothFollow>());
}
Routine SmoothFollow::camerasssZoomIN() {
    return stepDistanceDown(refAs<SmoothFollow>());
}
Routine SmoothFollow::camerasssZoomOutFieldOfView() {
    return widenFieldOfView(refAs<SmoothFollow>());
}
Routine SmoothFollow::camerasssZoomInFieldOfView() {
    return narrowFieldOfView(refAs<SmoothFollow>());
}

// zooomOutdissss, zooomdissss and cam are also named as strings in the delayed calls and their
// cancelling, so a rename has to cover both places.
void SmoothFollow::describe(TypeBuilder<SmoothFollow>& t) {
    t.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("childCamera", &SmoothFollow::childCamera)
        .method("ChangeCameraAngleTop", &SmoothFollow::ChangeCameraAngleTop)
        .method("ChangeCameraAngleNormal", &SmoothFollow::ChangeCameraAngleNormal)
        .method("ChangeCameraDistanceZoomOut", &SmoothFollow::ChangeCameraDistanceZoomOut)
        .method("ChangeCameraDistanceZoomIn", &SmoothFollow::ChangeCameraDistanceZoomIn)
        .method("camerasssDisOut", &SmoothFollow::camerasssDisOut)
        .method("camerasssDisIN", &SmoothFollow::camerasssDisIN)
        .method("zooomOutdissss", &SmoothFollow::zooomOutdissss)
        .method("zooomdissss", &SmoothFollow::zooomdissss)
        .method("cam", &SmoothFollow::cam);
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(SmoothFollow, &rf::SmoothFollow::resetStatics)
