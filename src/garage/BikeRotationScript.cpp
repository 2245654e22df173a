/*
 * Turns showroom objects around a target through two velocities that build up and run down. Update
 * adds the self-turning to velocityX and handles the R and Shift keys; LateUpdate adds the drag,
 * moves the angles by the velocities, places the object and lets the velocities coast. Start must
 * run first, because it takes the starting angles from the object's own pose and remembers the
 * normal turning speed that Shift later restores.
 */
#include "garage/BikeRotationScript.h"

#include "garage/OrbitDrag.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace rf {

namespace {
// Dragging turns the object the way the finger goes, the opposite of the camera orbit.
constexpr float kPointerDragScale = -1.0f;
// A finger moving 40 px right gives -10, which at xSpeed 1 and 0.05 per pixel adds -0.5 degrees
// per frame to the yaw velocity.
constexpr float kTouchDragScale = -0.25f;
// The fixed tilt of the level-selection showpieces.
constexpr float kLevelSelectionPitch = -94.0f;
constexpr float kLevelSelectionYaw = -90.0f;
}  // namespace

void BikeRotationScript::Start() {
    // Content may start with self-turning on; without this copy, the first release of Shift would
    // switch it off.
    rkeyActive = autoRotateOn;
    autoRotateValue = 1.0f;
    const Vec3 angles = transform().eulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
    originalAutoRotateSpeed = autoRotateSpeed;
    // LateUpdate sets the rotation itself, so physics must not turn the body as well.
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->setFreezeRotation(true);
}

void BikeRotationScript::Update() {
    // Coasting takes off a share of the velocity each frame, so the turning settles instead of
    // growing: at speed 1 and smoothTime 2 it levels out near 0.5 degrees per frame, at the fast 5
    // near 2.5.
    if (autoRotateOn) velocityX += autoRotateSpeed * autoRotateValue * Time::deltaTime();

    const Input& input = Input::current();
    if (input.keyUp(Key::R)) {
        autoRotateOn = !autoRotateOn;
        rkeyActive = autoRotateOn;
    }
    const bool shiftHeld = input.key(Key::LeftShift);
    if (shiftHeld && !faster) {
        faster = true;
        autoRotateOn = true;
        autoRotateSpeed = autoRotateSpeedFast;
    } else if (!shiftHeld && faster) {
        faster = false;
        autoRotateSpeed = originalAutoRotateSpeed;
        if (!rkeyActive) autoRotateOn = false;
    }
    // Set after its use above, so a changed direction counts from the next Update.
    autoRotateValue = autoRotateReverse ? -1.0f : 1.0f;
}

void BikeRotationScript::LateUpdate() {
    GameObject* circled = target.get();
    if (!circled) return;
    const Transform& targetTransform = circled->transform();

    addDragToVelocity(readOrbitDrag(Input::current(), kPointerDragScale, kTouchDragScale), xSpeed, ySpeed,
                      velocityX, velocityY);
    rotationYAxis += velocityX;
    // Only the pitch is limited; the yaw runs on freely through full turns.
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);

    const float yaw = rotationYAxis + targetTransform.eulerAngles().y;
    // For level selection the running yaw goes into the third angle, and the dragged pitch has no
    // effect.
    const Quat rotation = isLevelSelection ? math::euler(kLevelSelectionPitch, kLevelSelectionYaw, yaw)
                                           : math::euler(rotationXAxis, yaw, 0.0f);
    transform().setRotation(rotation);
    // Backing off along the rotated z axis keeps the object facing the target from `distance`
    // away.
    transform().setPosition(rotation * Vec3(0.0f, 0.0f, -distance) + targetTransform.position());

    coastVelocity(Time::deltaTime(), smoothTime, velocityX, velocityY);
}

void BikeRotationScript::describe(TypeBuilder<BikeRotationScript>& t) {
    t.field("target", &BikeRotationScript::target)
        .field("autoRotateOn", &BikeRotationScript::autoRotateOn)
        .field("autoRotateReverse", &BikeRotationScript::autoRotateReverse)
        .field("autoRotateSpeed", &BikeRotationScript::autoRotateSpeed)
        .field("originalAutoRotateSpeed", &BikeRotationScript::originalAutoRotateSpeed)
        .field("autoRotateSpeedFast", &BikeRotationScript::autoRotateSpeedFast)
        .field("autoRotateValue", &BikeRotationScript::autoRotateValue)
        .field("distance", &BikeRotationScript::distance)
        .field("distanceMin", &BikeRotationScript::distanceMin)
        .field("distanceMax", &BikeRotationScript::distanceMax)
        .field("xSpeed", &BikeRotationScript::xSpeed)
        .field("ySpeed", &BikeRotationScript::ySpeed)
        .field("yMinLimit", &BikeRotationScript::yMinLimit)
        .field("yMaxLimit", &BikeRotationScript::yMaxLimit)
        .field("smoothTime", &BikeRotationScript::smoothTime)
        .field("rotationYAxis", &BikeRotationScript::rotationYAxis)
        .field("rotationXAxis", &BikeRotationScript::rotationXAxis)
        .field("velocityX", &BikeRotationScript::velocityX)
        .field("velocityY", &BikeRotationScript::velocityY)
        .field("autoTimer", &BikeRotationScript::autoTimer)
        .field("faster", &BikeRotationScript::faster)
        .field("rkeyActive", &BikeRotationScript::rkeyActive)
        .field("isLevelSelection", &BikeRotationScript::isLevelSelection);
}

}  // namespace rf
