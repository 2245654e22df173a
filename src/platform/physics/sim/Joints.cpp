// Hinges (grips) and six-axis joints with positional springs (the rider's hips).
// A joint's frame is fixed in both objects when it is made; Bullet's frames are derived from
// those object frames again whenever a body's centre of mass moves.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/sim/SimulationImpl.h"

namespace rf::physics {

namespace {
constexpr btScalar kDegToRad = btScalar(3.14159265358979 / 180.0);
// About 89.4 degrees. buildConstraint applies it to angular axis 1 alone, the middle rotation of
// the XYZ order.
constexpr btScalar kMaxSwing = btScalar(1.5607);  // just inside 90 degrees, where the XYZ order breaks down

// Zero, tiny and non-finite vectors give the fallback, which is returned as it stands, so callers
// must pass one that already has unit length.
btVector3 unitOr(const Vec3& v, const btVector3& fallback) {
    const btVector3 b = toBt(v);
    const btScalar len = b.length();
    return std::isfinite(len) && len > 1e-6f ? b / len : fallback;
}

// Columns: primary, the secondary made perpendicular, and their cross product.
btMatrix3x3 frameBasis(const btVector3& primary, const Vec3& secondaryIn) {
    // The default may itself be parallel to primary; the test below covers that case too.
    btVector3 secondary = unitOr(secondaryIn, btVector3(0, 1, 0));
    btVector3 third = primary.cross(secondary);
    // Both vectors have unit length, so this is the squared sine of the angle between them: under
    // about 0.0001 radians they count as parallel and an arbitrary perpendicular takes over.
    if (third.length2() < 1e-8f) {
        btVector3 a, b;
        btPlaneSpace1(primary, a, b);
        secondary = a;
        third = primary.cross(secondary);
    }
    third.normalize();
    // Crossing in this order keeps the frame right-handed. Primary (1,0,0) with secondary (1,1,0)
    // gives third (0,0,1) and a corrected secondary of (0,1,0).
    secondary = third.cross(primary);
    // The constructor takes its values row by row, so the three axes end up as columns.
    return btMatrix3x3(primary.x(), secondary.x(), third.x(), primary.y(), secondary.y(), third.y(),
                       primary.z(), secondary.z(), third.z());
}

// buildConstraint, setJointTargetPosition and limitDriveForces share this test, so they agree on
// which axes carry a spring.
bool driveActive(const LinearDrive& d) {
    return d.spring > 0 || d.damper > 0;
}
}  // namespace

// Stores a record with frames taken from the bodies' present poses, so the pose at this moment
// becomes the joint's zero position. The Bullet constraint is built last, from that record, and
// may be left out if a body is not in the world.
JointId Simulation::addJoint(const JointSpec& desc) {
    BodyRec* own = impl_->body(desc.body);
    BodyRec* other = desc.connected ? impl_->body(desc.connected) : nullptr;
    // An empty connected id ties the body to the world, but a given id that finds no body is
    // refused rather than treated as the world.
    if (!own || (desc.connected && !other)) return kNoId;
    if (own == other) {
        log::error("physics: a joint cannot connect a body to itself");
        return kNoId;
    }
    auto j = std::make_unique<JointRec>();
    // An id is the slot number plus one, so the first joint gets 1 and destroyJoint finds the slot
    // at id - 1.
    j->id = static_cast<JointId>(impl_->joints.size() + 1);
    j->desc = desc;
    j->body = own;
    j->connected = other;
    const btVector3 axis = unitOr(desc.axis, btVector3(1, 0, 0));
    btMatrix3x3 basis;
    if (desc.kind == JointSpec::Kind::Hinge) {
        // Bullet turns a hinge about the frame's z axis.
        btVector3 a, b;
        // Gives two unit vectors with a x b = axis, so the columns below form a right-handed frame
        // with the hinge axis as z.
        btPlaneSpace1(axis, a, b);
        basis = btMatrix3x3(a.x(), b.x(), axis.x(), a.y(), b.y(), axis.y(), a.z(), b.z(), axis.z());
    } else {
        basis = frameBasis(axis, desc.secondaryAxis);
    }
    j->frameInBody = btTransform(basis, toBt(desc.anchor));
    const btTransform world = own->objectTransform() * j->frameInBody;
    // Both frames describe the same place in the world. With unrotated bodies, an owner at (0,2,0)
    // and anchor (0,1,0) meet at (0,3,0); a connected body at (0,5,0) then stores (0,-2,0).
    // Without a connected body the world frame itself is stored.
    j->frameInConnected = other ? other->objectTransform().inverse() * world : world;

    // The vector owns the record through a unique_ptr, so this address stays valid when the vector
    // grows. The live list and the bodies' lists hold plain pointers that destroyJoint has to take
    // out.
    JointRec* raw = j.get();
    impl_->joints.push_back(std::move(j));
    impl_->liveJoints.push_back(raw);
    own->joints.push_back(raw);
    if (other) other->joints.push_back(raw);
    impl_->applyActivation(*own);
    if (other) impl_->applyActivation(*other);
    impl_->buildConstraint(*raw);
    // Only a pair of bodies can have its collision switched off, and refiltering the owner is
    // enough to start it.
    if (other && !desc.enableCollision) impl_->refilter(own->rb.get());
    return raw->id;
}

// Can be called again at any time, since it drops the old constraint first. If either body is
// outside the world the constraint stays null, so code that uses it has to test for that.
void Simulation::Impl::buildConstraint(JointRec& j) {
    dropConstraint(j);
    if (!j.body->inWorld || (j.connected && !j.connected->inWorld)) return;
    // Bullet's body A is the connected side and body B the owner. The fixed body sits at the world
    // origin, which is why a world frame can serve as its local frame.
    btRigidBody& a = j.connected ? *j.connected->rb : btTypedConstraint::getFixedBody();
    btRigidBody& b = *j.body->rb;
    const btTransform inA =
        j.connected ? toBt(j.connected->comLocal).inverse() * j.frameInConnected : j.frameInConnected;
    // Bullet measures from the centre of mass, not the object's origin. With an unrotated centre
    // at (0,1,0), an anchor at (0,3,0) becomes (0,2,0).
    const btTransform inB = toBt(j.body->comLocal).inverse() * j.frameInBody;
    const JointSpec& s = j.desc;

    if (s.kind == JointSpec::Kind::Hinge) {
        // Negating the limits also swaps their ends: -10 to 30 degrees is passed as -30 to 10,
        // which keeps the low value first.
        auto hinge = std::make_unique<btHingeConstraint>(a, b, inA, inB, false);
        // Bullet measures the connected side against the owner; the game's angle is the owner's turn.
        if (s.useLimits) hinge->setLimit(-s.maxAngleDeg * kDegToRad, -s.minAngleDeg * kDegToRad);
        j.constraint = std::move(hinge);
    } else {
        auto six = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, inA, inB, RO_XYZ);
        for (int i = 0; i < 3; ++i) {
            switch (s.linearMotion[i]) {
                case JointMotion::Locked:
                    six->setLimit(i, 0, 0);
                    break;
                case JointMotion::Limited:
                    // The absolute value keeps low below high even for a negative setting, since
                    // reversed limits would free the axis.
                    six->setLimit(i, -std::fabs(s.linearLimit), std::fabs(s.linearLimit));
                    break;
                case JointMotion::Free:
                    // A low limit above the high one is Bullet's way of saying the axis has no
                    // limit.
                    six->setLimit(i, 1, -1);
                    break;
            }
        }
        // Only X has separate low and high angles; Y and Z are symmetric about zero.
        const btScalar lows[3] = {s.angularXLowDeg * kDegToRad, -std::fabs(s.angularYLimitDeg) * kDegToRad,
                                  -std::fabs(s.angularZLimitDeg) * kDegToRad};
        const btScalar highs[3] = {s.angularXHighDeg * kDegToRad, std::fabs(s.angularYLimitDeg) * kDegToRad,
                                   std::fabs(s.angularZLimitDeg) * kDegToRad};
        for (int i = 0; i < 3; ++i) {
            switch (s.angularMotion[i]) {
                case JointMotion::Locked:
                    six->setLimit(3 + i, 0, 0);
                    break;
                case JointMotion::Limited: {
                    // X limits may be given in reverse: 40 and -20 become -20 to 40 instead of
                    // reading as a free axis.
                    btScalar lo = std::min(lows[i], highs[i]), hi = std::max(lows[i], highs[i]);
                    // A Y limit of 120 degrees (2.094 radians) is cut to 1.5607 on both sides.
                    if (i == 1) lo = std::max(lo, -kMaxSwing), hi = std::min(hi, kMaxSwing);
                    six->setLimit(3 + i, lo, hi);
                    break;
                }
                case JointMotion::Free:
                    six->setLimit(3 + i, 1, -1);
                    break;
            }
        }
        for (int i = 0; i < 3; ++i) {
            const LinearDrive& d = s.drives[i];
            if (!driveActive(d)) continue;
            six->enableSpring(i, true);
            // Without the clamp Bullet would quietly weaken stiff springs on light bodies.
            six->setStiffness(i, d.spring, false);
            six->setDamping(i, d.damper, false);
            // The target is an offset along linear axis i of the joint frame, in the same measure
            // that limitDriveForces compares it with.
            six->setEquilibriumPoint(i, s.targetPosition[i]);
        }
        j.constraint = std::move(six);
    }
    // One finite threshold is enough to ask for feedback. Bullet writes into the record itself, so
    // the record must outlive the constraint; checkJointBreaks skips constraints without feedback.
    if (std::isfinite(s.breakForce) || std::isfinite(s.breakTorque)) {
        j.constraint->setJointFeedback(&j.feedback);
        j.constraint->enableFeedback(true);
    }
    // With false, Bullet does not turn off collision between the two bodies; enableCollision is
    // handled through refilter instead.
    world->addConstraint(j.constraint.get(), false);
}

void Simulation::Impl::dropConstraint(JointRec& j) {
    if (!j.constraint) return;
    // The world keeps a plain pointer, so the constraint must leave it before being deleted.
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
}

// Takes the joint out of every place that points to it, then frees it. The reference passed in is
// dead on return.
void Simulation::Impl::destroyJoint(JointRec& j) {
    dropConstraint(j);
    auto unlink = [&](BodyRec* b) {
        if (b) b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &j), b->joints.end());
    };
    unlink(j.body);
    unlink(j.connected);
    // Runs after the unlinking, so the bodies' joint lists no longer hold this joint when
    // activation and filtering are worked out again.
    if (j.body->rb) applyActivation(*j.body);
    if (j.connected && j.connected->rb) applyActivation(*j.connected);
    if (j.connected && !j.desc.enableCollision && j.body->inWorld) refilter(j.body->rb.get());
    liveJoints.erase(std::remove(liveJoints.begin(), liveJoints.end(), &j), liveJoints.end());
    // Frees the record but keeps its slot, so the ids of later joints still match their positions.
    joints[j.id - 1].reset();
}

void Simulation::removeJoint(JointId id) {
    if (JointRec* j = impl_->joint(id)) impl_->destroyJoint(*j);
}

void Simulation::updateJoint(JointId id, const JointSpec& desc) {
    JointRec* j = impl_->joint(id);
    if (!j) return;
    // Must be compared before the new description overwrites the old one.
    const bool collisionChanged = j->desc.enableCollision != desc.enableCollision;
    const JointSpec old = j->desc;
    j->desc = desc;
    // The bodies and the frames stay as they were made.
    j->desc.body = old.body;
    j->desc.connected = old.connected;
    j->desc.anchor = old.anchor;
    j->desc.axis = old.axis;
    j->desc.secondaryAxis = old.secondaryAxis;
    j->desc.kind = old.kind;
    // Limits, drives and break settings all take effect through a full rebuild; there is no
    // partial update.
    impl_->buildConstraint(*j);
    // Here both directions matter: refiltering is needed when collision is turned on as well as
    // off.
    if (collisionChanged && j->connected && j->body->inWorld) impl_->refilter(j->body->rb.get());
}

bool Simulation::hasJoint(JointId id) const {
    return impl_->joint(id) != nullptr;
}

// The target is stored even when no constraint exists, so the next buildConstraint picks it up. A
// non-finite target changes nothing.
void Simulation::setJointTargetPosition(JointId id, const Vec3& target) {
    JointRec* j = impl_->joint(id);
    if (!j || !std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return;
    j->desc.targetPosition = target;
    if (j->desc.kind != JointSpec::Kind::Configurable || !j->constraint) return;
    // The cast holds because buildConstraint chooses the type by kind, and updateJoint does not
    // let the kind change.
    auto* six = static_cast<btGeneric6DofSpring2Constraint*>(j->constraint.get());
    for (int i = 0; i < 3; ++i)
        if (driveActive(j->desc.drives[i])) six->setEquilibriumPoint(i, target[i]);
}

// Gives degrees, with 0 also standing for an unknown joint, another kind or a hinge that is not
// built.
float Simulation::hingeAngle(JointId id) const {
    JointRec* j = impl_->joint(id);
    if (!j || !j->constraint || j->desc.kind != JointSpec::Kind::Hinge) return 0.0f;
    auto* hinge = static_cast<btHingeConstraint*>(j->constraint.get());
    // The sign is turned as it is for the limits: 0.5236 radians from Bullet reads as -30 degrees.
    return -hinge->getHingeAngle() / kDegToRad;
}

// A drive's force is k * (target - x) - c * v; where a maximum is set, the spring and damper
// are scaled down for this step so that the force stays at the maximum.
void Simulation::Impl::limitDriveForces() {
    for (JointRec* j : liveJoints) {
        if (!j->constraint || j->desc.kind != JointSpec::Kind::Configurable) continue;
        auto* six = static_cast<btGeneric6DofSpring2Constraint*>(j->constraint.get());
        bool calculated = false;
        for (int i = 0; i < 3; ++i) {
            const LinearDrive& d = j->desc.drives[i];
            // Without a finite maximum the full values set by buildConstraint stay in place.
            if (!driveActive(d) || !std::isfinite(d.maxForce)) continue;
            // Refreshes the cached frames from the bodies' present poses, once per joint and only
            // if some axis needs it.
            if (!calculated) six->calculateTransforms(), calculated = true;
            const btVector3 axis = six->getCalculatedTransformA().getBasis().getColumn(i);
            const btVector3 pivot = six->getCalculatedTransformB().getOrigin();
            const btRigidBody& a = six->getRigidBodyA();
            const btRigidBody& b = six->getRigidBodyB();
            // The call wants an offset from the centre of mass and adds the spin's share to the
            // linear velocity.
            const btVector3 va = a.getVelocityInLocalPoint(pivot - a.getCenterOfMassPosition());
            const btVector3 vb = b.getVelocityInLocalPoint(pivot - b.getCenterOfMassPosition());
            const btScalar x = six->getRelativePivotPosition(i);
            const btScalar force =
                d.spring * (j->desc.targetPosition[i] - x) - d.damper * (vb - va).dot(axis);
            // With spring 1000, damper 50, an error of 0.5 and a speed of 2, the force is 400. A
            // maximum of 100 gives scale 0.25, and 250 * 0.5 - 12.5 * 2 is exactly 100.
            const btScalar scale =
                std::fabs(force) > d.maxForce ? d.maxForce / std::fabs(force) : btScalar(1);
            // Scaling starts from the described values, not the last ones set, so it does not
            // build up and full strength returns once the force drops.
            six->setStiffness(i, d.spring * scale, false);
            six->setDamping(i, d.damper * scale, false);
        }
    }
}

void Simulation::Impl::checkJointBreaks() {
    // Walks a copy, because destroyJoint erases from liveJoints.
    for (JointRec* j : std::vector<JointRec*>(liveJoints)) {
        if (!j->constraint || !j->constraint->needsFeedback()) continue;
        const btVector3 force = j->feedback.m_appliedForceBodyB;
        const btVector3 anchor = j->body->objectTransform() * j->frameInBody.getOrigin();
        const btVector3 arm = anchor - j->body->rb->getCenterOfMassPosition();
        // The reported torque is about the centre of mass. Taking away what the force causes
        // through its arm leaves the torque at the anchor: arm (0,1,0) and force (10,0,0) account
        // for (0,0,-10).
        const btVector3 torque = j->feedback.m_appliedTorqueBodyB - arm.cross(force);
        const btScalar f = force.length();
        if (f > j->desc.breakForce || torque.length() > j->desc.breakTorque) {
            // The id must be read before destroyJoint frees the record.
            breaks.push_back({j->id, f});
            destroyJoint(*j);
        }
    }
}

}  // namespace rf::physics
