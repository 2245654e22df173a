/*
 * Stands the garage camera each frame from a yaw, a pitch and a distance from the target. Update
 * feeds the automatic turn into velocityX. LateUpdate then adds the drag to both velocities, moves
 * the angles by them, writes the camera's rotation and position, and lets the velocities decay.
 * The velocities carry over between frames, which is what makes the camera coast. Start fills the
 * unset references and sets the opening angles before any of this.
 */
#include "garage/garagecamer.h"

#include "garage/OrbitDrag.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "state/Statics.h"

namespace rf {

Ref<garagecamer> garagecamer::ins;

namespace {
// A finger drags at a quarter of the mouse's rate: a thumb sweeps much further than a mouse.
constexpr float kTouchDragScale = 0.25f;
}  // namespace

void garagecamer::resetStatics() {
    ins.reset();
}

void garagecamer::Awake() {
    ins = refAs<garagecamer>();
}

// Looks the camera object up again on each call and falls back to this object's own transform, so
// callers get a transform even when Garage_Cam no longer resolves.
Transform& garagecamer::cameraTransform() {
    if (GameObject* cam = Garage_Cam.get()) return cam->transform();
    return transform();
}

void garagecamer::Start() {
    if (!Garage_Cam) Garage_Cam = gameObject().refAs<GameObject>();
    if (!camera)
        if (auto* own = gameObject().getComponent<Camera>()) camera = own->refAs<Camera>();
    // Overwrites whatever angles the fields held, so each start opens on the same view.
    rotationYAxis = kStartYaw;
    rotationXAxis = kStartPitch;
    autoRotateValue = 1.0f;
    // Until the first after-frame step places it, the camera looks back along the target's heading.
    if (GameObject* circled = target.get())
        cameraTransform().setRotation(math::euler(0.0f, -180.0f, 0.0f) * circled->transform().rotation());
}

void garagecamer::Update() {
    // At autoRotateSpeed 1 and a frame of 1/60 s this adds about 0.017 to velocityX.
    if (autoRotateOn) velocityX += autoRotateSpeed * autoRotateValue * Time::deltaTime();
    // Set after the push above has used it, so a change of autoRotateReverse turns the push around
    // one frame later.
    autoRotateValue = autoRotateReverse ? -1.0f : 1.0f;
}

void garagecamer::LateUpdate() {
    GameObject* circled = target.get();
    if (!circled) return;

    addDragToVelocity(readOrbitDrag(Input::current(), 1.0f, kTouchDragScale), xSpeed, ySpeed, velocityX,
                      velocityY);
    rotationYAxis += velocityX;
    // Only the pitch is limited; the yaw runs on freely so the camera can go right round. The
    // minus sign makes a positive velocityY lower the pitch.
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);

    const Quat rotation = math::euler(rotationXAxis, rotationYAxis, rotationZAxis);
    // Turning a straight-back offset by the view rotation keeps the target in the centre at any
    // angle. With all angles zero and distance 1.5, the camera stands at the target's position
    // plus (0, 0, -1.5).
    const Vec3 position = rotation * Vec3(0.0f, 0.0f, -distance) + circled->transform().position();
    Transform& cam = cameraTransform();
    cam.setRotation(rotation);
    cam.setPosition(position);

    // Decays after the angles have moved, so this frame's drag counts in full before it fades.
    coastVelocity(Time::deltaTime(), smoothTime, velocityX, velocityY);
}

void garagecamer::describe(TypeBuilder<garagecamer>& t) {
    t.field("target", &garagecamer::target)
        .field("Garage_Cam", &garagecamer::Garage_Cam)
        .field("autoRotateOn", &garagecamer::autoRotateOn)
        .field("autoRotateReverse", &garagecamer::autoRotateReverse)
        .field("autoRotateSpeed", &garagecamer::autoRotateSpeed)
        .field("autoRotateSpeedFast", &garagecamer::autoRotateSpeedFast)
        .field("autoRotateValue", &garagecamer::autoRotateValue)
        .field("distance", &garagecamer::distance)
        .field("currentHeight", &garagecamer::currentHeight)
        .field("distanceMin", &garagecamer::distanceMin)
        .field("distanceMax", &garagecamer::distanceMax)
        .field("xSpeed", &garagecamer::xSpeed)
        .field("ySpeed", &garagecamer::ySpeed)
        .field("yMinLimit", &garagecamer::yMinLimit)
        .field("yMaxLimit", &garagecamer::yMaxLimit)
        .field("smoothTime", &garagecamer::smoothTime)
        .field("rotationYAxis", &garagecamer::rotationYAxis)
        .field("rotationXAxis", &garagecamer::rotationXAxis)
        .field("rotationZAxis", &garagecamer::rotationZAxis)
        .field("velocityX", &garagecamer::velocityX)
        .field("velocityY", &garagecamer::velocityY)
        .field("autoTimer", &garagecamer::autoTimer)
        .field("perspectiveZoomSpeed", &garagecamer::perspectiveZoomSpeed)
        .field("orthoZoomSpeed", &garagecamer::orthoZoomSpeed)
        .field("camera", &garagecamer::camera);
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(garagecamer, &rf::garagecamer::resetStatics)
