/*
 * Spins a body by adding torque at every physics step until the ride-over panel shows or a "rigid"
 * object stops it. Start() picks the body up and the flags choose the axis; `speed` is the value
 * both the drive and the contact reaction read.
 */
#include "riding/torque.h"

#include "platform/core/TypeBuilder.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"

namespace rf {

void torque::describe(TypeBuilder<torque>& t) {
    t.field("speed", &torque::speed).field("isRight", &torque::isRight).field("isBack", &torque::isBack);
}

void torque::Start() {
    rigid = riding::refOf(gameObject().getComponent<Rigidbody>());
    // An `isBack` obstacle keeps the constraints it was set up with.
    if (isBack || !rigid) return;
    const auto spinFree = RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ;
    rigid->setConstraints(
        (isRight ? RigidbodyConstraints::FreezePositionX : RigidbodyConstraints::FreezePositionZ) | spinFree);
}

Vec3 torque::spinAxis() const {
    // `isBack` wins when both flags are set.
    if (isBack) return Vec3(0, 0, 1);
    if (isRight) return Vec3(-1, 0, 0);
    return Vec3(0, 0, -1);
}

void torque::FixedUpdate() {
    // Without a level the obstacle still spins.
    if (riding::RidingLevel* level = riding::level())
        if (level->rideOverPanelShowing()) return;
    if (Rigidbody* rb = rigid.get()) rb->addTorque(spinAxis() * speed, ForceMode::Acceleration);
}

void torque::OnCollisionEnter(const Collision& collision) {
    GameObject& obj = riding::otherObject(collision);
    if (obj.tag == "rigid") {
        // Both are needed: with `speed` left as it was, the next physics step would start the spin
        // again.
        speed = 0.0f;
        if (Rigidbody* rb = rigid.get()) rb->setAngularVelocity(Vec3(0.0f));
        // Made convex before the body is added, because physics engines generally want convex
        // shapes on moving bodies.
        if (MeshCollider* mesh = obj.getComponent<MeshCollider>()) mesh->setConvex(true);
        if (!obj.getComponent<Rigidbody>()) obj.addComponent<Rigidbody>();
        // The new tag keeps a later contact from running this branch again.
        obj.tag = "Hurdle";
    } else if (obj.tag == "punch") {
        if (Rigidbody* rb = rigid.get())
            rb->addForce(-Vec3(0, 1, 0) * speed * 1e14f, ForceMode::Acceleration);
    }
}

}  // namespace rf
