/*
 * Wraps a Bullet world behind integer ids for bodies and colliders. Each id indexes a record that
 * keeps the wanted state (`desc`) beside the Bullet object made from it, so setters change the
 * record first and then push, refilter or rebuild only what depends on it. Solid colliders of a
 * body are merged into that body's shape, while triggers and colliders without a body get
 * collision objects of their own. `rebuildBody` is the centre of this: changes to shape, mass
 * frame or ownership end there. Forces and drag are only stored until `step`, whose contacts and
 * joint breaks are read afterwards.
 */
#include "platform/physics/sim/Simulation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/sim/SimulationImpl.h"

namespace rf::physics {

// Applies `b` first, then `a`, so a local pose goes on the right: an unrotated `a` at (1,0,0)
// times `b` at (0,2,0) gives (1,2,0). Normalizing stops rounding from building up over long chains
// of products.
Pose operator*(const Pose& a, const Pose& b) {
    return Pose{a.position + a.rotation * b.position, glm::normalize(a.rotation * b.rotation)};
}
// A pose maps v to position + rotation * v. Solving for v gives inverse rotation * (v - position),
// which is why the position is negated and then rotated.
Pose inverse(const Pose& p) {
    const Quat inv = glm::inverse(p.rotation);
    return Pose{inv * -p.position, inv};
}

namespace {
// Floor for every mass handed to Bullet, which takes a mass of 0 to mean an immovable body.
constexpr float kMinMass = 1e-7f;
// Below these speeds (m/s, rad/s) for two seconds a loose body falls asleep.
constexpr float kSleepSpeed = 0.1f;

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Also rejects a rotation of nearly zero length, because normalizing it would divide by almost
// zero and bring the non-finite values back.
bool finite(const Pose& p) {
    return finite(p.position) && std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
           std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w) && glm::length(p.rotation) > 1e-6f;
}
// One bad component discards the whole pose, position and rotation together, so no half-valid
// mixture reaches Bullet.
Pose sanePose(const Pose& p) {
    if (finite(p)) return Pose{p.position, glm::normalize(p.rotation)};
    log::error("physics: a pose with non-finite values was replaced by the origin");
    return Pose{};
}
// Zero, negative, NaN and infinite masses all end up at `kMinMass`.
float saneMass(float m) {
    return std::isfinite(m) && m > kMinMass ? m : kMinMass;
}
// Negative, NaN and infinite input becomes 0, so an infinite drag means no drag at all.
float saneNonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

// One multiplier per world axis, 0 for frozen and 1 for free: freezing X and Z gives (0, 1, 0).
// The same factor is multiplied into velocities set from outside, which keeps the frozen axes at
// zero there too.
btVector3 linearFactor(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    return btVector3(hasAny(c, RC::FreezePositionX) ? 0 : 1, hasAny(c, RC::FreezePositionY) ? 0 : 1,
                     hasAny(c, RC::FreezePositionZ) ? 0 : 1);
}
btVector3 angularFactor(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    return btVector3(hasAny(c, RC::FreezeRotationX) ? 0 : 1, hasAny(c, RC::FreezeRotationY) ? 0 : 1,
                     hasAny(c, RC::FreezeRotationZ) ? 0 : 1);
}

// The binary search relies on the live lists being sorted by id, which holds because new records
// get the highest id and are appended. The item must still exist, since its id is read here; an
// item not in the list is left alone.
template <class T>
void eraseLive(std::vector<T*>& list, T* item) {
    auto it = std::lower_bound(list.begin(), list.end(), item, [](T* a, T* b) { return a->id < b->id; });
    if (it != list.end() && *it == item) list.erase(it);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// construction

Simulation::Impl::Impl(const PhysicsSettings& s) : settings(s) {
    world = std::make_unique<GameDynamicsWorld>(&dispatcher, &broadphase, &solver, &config, *this);
    world->setGravity(btVector3(0, 0, 0));  // applied per body with the game's damping rule
    world->setForceUpdateAllAabbs(false);
    // With a callback set, Bullet asks `Impl` whether a broadphase pair may exist instead of
    // comparing group and mask by itself.
    world->getPairCache()->setOverlapFilterCallback(this);
    btContactSolverInfo& info = world->getSolverInfo();
    info.m_restitutionVelocityThreshold = 2.0f;  // slower impacts do not bounce
}

// Bullet holds bare pointers to everything added, so all of it is taken out before the records are
// freed. Constraints go first because they refer to bodies. The joint loop runs over a copy, so it
// stays valid if the list changes under it.
Simulation::Impl::~Impl() {
    for (JointRec* j : std::vector<JointRec*>(liveJoints)) dropConstraint(*j);
    for (ColliderRec* c : liveColliders) removeOwnObject(*c);
    for (BodyRec* b : liveBodies) removeBodyFromWorld(*b);
}

Simulation::Simulation(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
Simulation::~Simulation() = default;

// ---------------------------------------------------------------------------------------------
// building

void Simulation::Impl::removeBodyFromWorld(BodyRec& b) {
    // The `inWorld` flag makes removal repeatable: callers may ask for it without knowing whether
    // the body was ever added.
    if (!b.inWorld) return;
    world->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void Simulation::Impl::removeOwnObject(ColliderRec& c) {
    if (!c.inWorld) return;
    world->removeCollisionObject(c.object.get());
    c.inWorld = false;
}

// Used for colliders without a body and for triggers on one. It always takes the object out first
// and adds it again, so a change of shape, flags or layer takes effect through the same path. A
// disabled collider therefore ends up outside the world.
void Simulation::Impl::placeOwnObject(ColliderRec& c) {
    removeOwnObject(c);
    if (!c.enabled) return;
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    // Bullet keeps the address of this tag, so the record must stay at the same place in memory
    // while the object exists. Records are held by `unique_ptr`, so growing the vector does not
    // move them.
    c.tag = ObjectTag{c.body, &c};
    o.setUserPointer(&c.tag);
    int flags = c.desc.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (c.body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // follows its body, never simulated itself
        o.setWorldTransform(c.body->objectTransform() * toBt(c.desc.pose));
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o.setWorldTransform(toBt(c.desc.pose));
        o.forceActivationState(ISLAND_SLEEPING);
    }
    o.setInterpolationWorldTransform(o.getWorldTransform());
    o.setCollisionFlags(flags);
    int group = 0, mask = 0;
    layerBits(c, group, mask);
    world->addCollisionObject(&o, group, mask);
    c.inWorld = true;
}

// Carries the body's trigger objects along after a move. Solid colliders are skipped by the
// `inWorld` test, since they live inside the body's shape and have no object of their own in the
// world.
void Simulation::Impl::syncBodyTriggers(BodyRec& b) {
    if (!b.inWorld) return;
    const btTransform t = b.objectTransform();
    for (ColliderRec* c : b.colliders) {
        if (!c->inWorld) continue;
        c->object->setWorldTransform(t * toBt(c->desc.pose));
        c->object->setInterpolationWorldTransform(c->object->getWorldTransform());
        // Refreshes the bounding box at once, so the broadphase knows the new place before the
        // next step.
        world->updateSingleAabb(c->object.get());
    }
}

// Pushes the mass, flags, constraints and continuous setting from `desc` into Bullet. It needs
// `unitInertia` and `solids` to be up to date, so `rebuildBody` calls it after computing both.
void Simulation::Impl::applyBodyFlags(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    const float mass = saneMass(b.desc.mass);
    if (b.desc.kinematic) {
        // Must come before the flag change: with a mass of 0 Bullet marks the body static, and the
        // next statement clears that mark again so the body counts as kinematic only.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        // `unitInertia` is the inertia for a mass of 1, so it scales linearly: 0.4 about an axis
        // at mass 5 gives 2.
        rb.setMassProps(mass, toBt(b.unitInertia * mass));
        rb.setCollisionFlags(rb.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    }
    rb.updateInertiaTensor();
    rb.setLinearFactor(linearFactor(b.desc.constraints));
    rb.setAngularFactor(angularFactor(b.desc.constraints));
    // Gravity and damping are applied by the step hooks; gyroscopic terms are left out so that
    // a free body keeps its angular velocity.
    rb.setFlags(BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
    rb.setDamping(0, 0);
    applyActivation(b);
    // The smallest inscribed radius among the solids decides, so the swept sphere fits the
    // thinnest part. A radius of 0.5 gives a threshold of 0.25 moved per step before the sweep
    // starts, and a sphere of 0.4. A threshold of 0 turns Bullet's continuous test off.
    float ccdRadius = 0.0f;
    if (b.desc.continuous && !b.solids.empty()) {
        ccdRadius = b.solids.front()->inscribedRadius;
        for (ColliderRec* s : b.solids) ccdRadius = std::min(ccdRadius, s->inscribedRadius);
    }
    rb.setCcdMotionThreshold(ccdRadius > 0 ? 0.5f * ccdRadius : 0.0f);
    rb.setCcdSweptSphereRadius(ccdRadius > 0 ? 0.8f * ccdRadius : 0.0f);
}

// Loose bodies may sleep once they come to rest; jointed bodies, bodies with frozen axes (the
// rigs) and kinematic bodies stay awake.
void Simulation::Impl::applyActivation(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    const bool mayRest = b.dynamic() && b.joints.empty() && b.desc.constraints == RigidbodyConstraints::None;
    if (!mayRest) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    rb.setSleepingThresholds(kSleepSpeed, kSleepSpeed);
    // `activate` alone cannot leave `DISABLE_DEACTIVATION`, because Bullet ignores ordinary state
    // changes from it. Without the forced change, a body that lost its last joint would never
    // sleep again.
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
}

void Simulation::Impl::wake(BodyRec& b) {
    if (b.rb) b.rb->activate(true);
}

// Recomputes the body's shape and mass frame from its colliders and puts it back in the world.
// The object's pose and the velocities are kept.
void Simulation::Impl::rebuildBody(BodyRec& b) {
    // Read before `comLocal` is replaced below. Bullet stores the pose of the mass centre, so
    // working out the object's pose with the new offset would make the body jump. The first build
    // has no Bullet body yet and starts from the spec.
    const btTransform objectPose = b.rb ? b.objectTransform() : toBt(b.desc.pose);
    const btVector3 v = b.rb ? b.rb->getLinearVelocity() : btVector3(0, 0, 0);
    const btVector3 w = b.rb ? b.rb->getAngularVelocity() : btVector3(0, 0, 0);
    // The body, its trigger objects and its joints leave the world before any shape is touched,
    // because Bullet would otherwise keep pointers to shapes that are replaced or freed below.
    removeBodyFromWorld(b);
    for (ColliderRec* c : b.colliders) removeOwnObject(*c);
    for (JointRec* j : b.joints) dropConstraint(*j);

    b.solids.clear();
    std::vector<MassPart> parts;
    for (ColliderRec* c : b.colliders) {
        c->childIndex = -1;
        if (!c->isSolidOnBody()) continue;
        // A triangle mesh stays concave only on a kinematic body where it is the sole collider;
        // triggers and disabled colliders count too. Adding a second collider, or making the body
        // dynamic, therefore rebuilds the mesh in its other form here, and going back restores it.
        const bool concaveAllowed = b.desc.kinematic && b.colliders.size() == 1;
        if (c->concave != (c->desc.shape.kind == ShapeKind::TriangleMesh && concaveAllowed))
            buildShape(*c, !concaveAllowed);
        // Equals the child's index in the compound, because children are added below in the order
        // of `solids`. Colliders that are not part of the body's shape keep -1.
        c->childIndex = static_cast<int>(b.solids.size());
        b.solids.push_back(c);
        parts.push_back({&c->mass, c->desc.pose});
    }
    combineMass(parts, b.comLocal, b.unitInertia);

    const btTransform comInverse = toBt(b.comLocal).inverse();
    btCollisionShape* shape = nullptr;
    b.rootShape.reset();
    if (b.solids.size() == 1) {
        const btTransform rel = comInverse * toBt(b.solids[0]->desc.pose);
        // A lone solid whose frame coincides with the mass frame is used directly, without a
        // compound around it. The squared length 1e-12 means an offset under 1e-6, and the
        // absolute value of w accepts both 1 and -1, since q and -q are the same rotation.
        const bool identity =
            rel.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(rel.getRotation().w()) - 1) < 1e-7f;
        if (identity) shape = b.solids[0]->shape.get();
    }
    if (!shape) {
        if (b.solids.empty()) {
            b.rootShape = std::make_unique<btEmptyShape>();
        } else {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
            // A Bullet body's origin is its centre of mass, so children are placed relative to
            // that: with no rotation, a solid at (0,2,0) and a mass centre at (0,1.5,0) put the
            // child at (0,0.5,0).
            for (ColliderRec* c : b.solids)
                compound->addChildShape(comInverse * toBt(c->desc.pose), c->shape.get());
            b.rootShape = std::move(compound);
        }
        shape = b.rootShape.get();
    }

    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(saneMass(b.desc.mass), nullptr, shape,
                                                      btVector3(1, 1, 1));
        b.rb = std::make_unique<btRigidBody>(info);
        b.tag = ObjectTag{&b, nullptr};
        b.rb->setUserPointer(&b.tag);
    }
    b.rb->setCollisionShape(shape);
    applyBodyFlags(b);
    b.rb->setCenterOfMassTransform(objectPose * toBt(b.comLocal));
    // The linear and angular factors used here were set by `applyBodyFlags` just above, so
    // velocity along an axis that is frozen by now is dropped.
    b.rb->setLinearVelocity(b.desc.kinematic ? btVector3(0, 0, 0) : v * b.rb->getLinearFactor());
    b.rb->setAngularVelocity(b.desc.kinematic ? btVector3(0, 0, 0) : w * b.rb->getAngularFactor());
    // A body enters the world with a single group and mask, so they are cleared and then passed
    // through `layerBits` for each solid.
    b.group = b.mask = 0;
    for (ColliderRec* s : b.solids) layerBits(*s, b.group, b.mask);
    world->addRigidBody(b.rb.get(), b.group, b.mask);
    b.inWorld = true;
    // Triggers are placed only now because `placeOwnObject` reads the body's new transform. The
    // joints come last, once the Bullet body exists and has its final mass frame.
    for (ColliderRec* c : b.colliders)
        if (c->enabled && c->desc.trigger) placeOwnObject(*c);
    for (JointRec* j : b.joints) buildConstraint(*j);
}

// ---------------------------------------------------------------------------------------------
// bodies

BodyId Simulation::addBody(const BodySpec& specIn) {
    auto b = std::make_unique<BodyRec>();
    // The id is the slot index plus one, which keeps 0 free for `kNoId`. Removal empties a slot
    // but never erases it, so ids are not reused: after removing 2 of 1, 2, 3 the next body gets
    // 4.
    b->id = static_cast<BodyId>(impl_->bodies.size() + 1);
    b->desc = specIn;
    b->desc.pose = sanePose(specIn.pose);
    b->desc.mass = saneMass(specIn.mass);
    b->desc.drag = saneNonNegative(specIn.drag);
    b->desc.angularDrag = saneNonNegative(specIn.angularDrag);
    b->desc.maxAngularVelocity = saneNonNegative(specIn.maxAngularVelocity);
    BodyRec* raw = b.get();
    impl_->bodies.push_back(std::move(b));
    impl_->liveBodies.push_back(raw);
    impl_->rebuildBody(*raw);
    return raw->id;
}

void Simulation::removeBody(BodyId id) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    // Loops over a copy, so destroying a joint may change the body's own list.
    for (JointRec* j : std::vector<JointRec*>(b->joints)) impl_->destroyJoint(*j);
    const btTransform objectPose = b->objectTransform();
    impl_->removeBodyFromWorld(*b);
    for (ColliderRec* c : b->colliders) {
        impl_->removeOwnObject(*c);
        c->body = nullptr;
        // Turns the pose from body space into world space while the body's transform is still at
        // hand: a collider at (0,1,0) on an unrotated body at (0,5,0) stays behind at (0,6,0).
        c->desc.pose = toPose(objectPose * toBt(c->desc.pose));
        c->childIndex = -1;
        // Without a body a triangle mesh may be concave again, so one that had been made convex is
        // rebuilt.
        if (c->concave != (c->desc.shape.kind == ShapeKind::TriangleMesh)) buildShape(*c, false);
        impl_->placeOwnObject(*c);
    }
    eraseLive(impl_->liveBodies, b);
    impl_->bodies[id - 1].reset();
}

bool Simulation::hasBody(BodyId id) const {
    return impl_->body(id) != nullptr;
}

bool Simulation::sleeping(BodyId id) const {
    BodyRec* b = impl_->body(id);
    return b && b->inWorld && !b->rb->isActive();
}
void Simulation::wakeUp(BodyId id) {
    if (BodyRec* b = impl_->body(id)) impl_->wake(*b);
}

// No rebuild is needed: the mass centre and principal axes do not depend on the total mass, and
// `applyBodyFlags` rescales the inertia.
void Simulation::setMass(BodyId id, float mass) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    b->desc.mass = saneMass(mass);
    impl_->applyBodyFlags(*b);
    impl_->wake(*b);
}
// Only the spec changes, as Bullet's own damping is kept at 0. A sleeping body is not woken.
void Simulation::setDrag(BodyId id, float drag) {
    if (BodyRec* b = impl_->body(id)) b->desc.drag = saneNonNegative(drag);
}
void Simulation::setAngularDrag(BodyId id, float drag) {
    if (BodyRec* b = impl_->body(id)) b->desc.angularDrag = saneNonNegative(drag);
}
void Simulation::setUseGravity(BodyId id, bool use) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    b->desc.useGravity = use;
    impl_->wake(*b);
}
void Simulation::setKinematic(BodyId id, bool kinematic) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.kinematic == kinematic) return;
    b->desc.kinematic = kinematic;
    // Zeroed before the rebuild, which would otherwise carry the old velocities over to a body
    // turning dynamic. The rebuild is needed because the kinematic state also decides whether a
    // mesh may be concave.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->clearAdded();
    impl_->rebuildBody(*b);
}
void Simulation::setConstraints(BodyId id, RigidbodyConstraints c) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    b->desc.constraints = c;
    btRigidBody& rb = *b->rb;
    rb.setLinearFactor(linearFactor(c));
    rb.setAngularFactor(angularFactor(c));
    // Motion along a newly frozen axis stops at once instead of lasting until the next step.
    // `applyActivation` follows because any constraint also bars the body from sleeping.
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    impl_->applyActivation(*b);
}
void Simulation::setMaxAngularVelocity(BodyId id, float w) {
    if (BodyRec* b = impl_->body(id)) b->desc.maxAngularVelocity = saneNonNegative(w);
}
void Simulation::setContinuous(BodyId id, bool ccd) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.continuous == ccd) return;
    b->desc.continuous = ccd;
    impl_->applyBodyFlags(*b);
}

void Simulation::teleport(BodyId id, const Pose& objectPose) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    const btTransform t = toBt(sanePose(objectPose)) * toBt(b->comLocal);
    if (b->desc.kinematic) {
        b->rb->setWorldTransform(t);  // the step turns the move into a velocity that pushes others
    } else {
        // This call also resets Bullet's interpolation pose, so the jump of a dynamic body is not
        // taken for motion.
        b->rb->setCenterOfMassTransform(t);
    }
    if (b->inWorld) impl_->world->updateSingleAabb(b->rb.get());
    impl_->syncBodyTriggers(*b);
    impl_->wake(*b);
}

Pose Simulation::pose(BodyId id) const {
    BodyRec* b = impl_->body(id);
    return b ? toPose(b->objectTransform()) : Pose{};
}

Vec3 Simulation::velocity(BodyId id) const {
    BodyRec* b = impl_->body(id);
    return b ? toVec(b->rb->getLinearVelocity()) : Vec3(0.0f);
}
Vec3 Simulation::angularVelocity(BodyId id) const {
    BodyRec* b = impl_->body(id);
    return b ? toVec(b->rb->getAngularVelocity()) : Vec3(0.0f);
}
void Simulation::setVelocity(BodyId id, const Vec3& v) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    if (!finite(v)) {
        log::error("physics: ignored a non-finite velocity");
        return;
    }
    b->rb->setLinearVelocity(toBt(v) * b->rb->getLinearFactor());
    impl_->wake(*b);
}
void Simulation::setAngularVelocity(BodyId id, const Vec3& w) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    if (!finite(w)) {
        log::error("physics: ignored a non-finite angular velocity");
        return;
    }
    b->rb->setAngularVelocity(toBt(w) * b->rb->getAngularFactor());
    impl_->wake(*b);
}

// Calls between steps add up in one sum per mode: two forces of (0,10,0) leave (0,20,0) waiting.
// Non-finite input is refused because a single NaN would spoil the whole sum.
void Simulation::addForce(BodyId id, const Vec3& f, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    if (!finite(f)) {
        log::error("physics: ignored a non-finite force");
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            b->force += f;
            break;
        case ForceMode::Impulse:
            b->impulse += f;
            break;
        case ForceMode::Acceleration:
            b->acceleration += f;
            break;
        case ForceMode::VelocityChange:
            b->velocityChange += f;
            break;
    }
    impl_->wake(*b);
}
void Simulation::addTorque(BodyId id, const Vec3& t, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    if (!finite(t)) {
        log::error("physics: ignored a non-finite torque");
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            b->torque += t;
            break;
        case ForceMode::Impulse:
            b->angularImpulse += t;
            break;
        case ForceMode::Acceleration:
            b->angularAcceleration += t;
            break;
        case ForceMode::VelocityChange:
            b->angularVelocityChange += t;
            break;
    }
    impl_->wake(*b);
}

Vec3 Simulation::localCenterOfMass(BodyId id) const {
    BodyRec* b = impl_->body(id);
    return b ? b->comLocal.position : Vec3(0.0f);
}
Vec3 Simulation::worldCenterOfMass(BodyId id) const {
    BodyRec* b = impl_->body(id);
    return b ? toVec(b->rb->getWorldTransform().getOrigin()) : Vec3(0.0f);
}
// Computed from the spec rather than read from Bullet, so a kinematic body still reports its
// moments although Bullet holds zero for it.
Vec3 Simulation::inertiaTensor(BodyId id) const {
    BodyRec* b = impl_->body(id);
    return b ? b->unitInertia * b->desc.mass : Vec3(0.0f);
}
Quat Simulation::inertiaTensorRotation(BodyId id) const {
    BodyRec* b = impl_->body(id);
    return b ? b->comLocal.rotation : Quat(1, 0, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// colliders

ColliderId Simulation::addCollider(const ColliderSpec& specIn, BodyId bodyId) {
    auto c = std::make_unique<ColliderRec>();
    c->id = static_cast<ColliderId>(impl_->colliders.size() + 1);
    c->desc = specIn;
    c->desc.pose = sanePose(specIn.pose);
    // Keeps the layer within 0 to 31 by wrapping: 33 becomes 1 and -1 becomes 31.
    c->desc.layer = specIn.layer & 31;
    ColliderRec* raw = c.get();
    impl_->colliders.push_back(std::move(c));
    impl_->liveColliders.push_back(raw);
    // An id with no live body gives null, and the collider then becomes static, just as with
    // `kNoId`.
    BodyRec* b = impl_->body(bodyId);
    buildShape(*raw, b != nullptr);
    if (b) {
        raw->body = b;
        b->colliders.push_back(raw);
        impl_->rebuildBody(*b);
    } else {
        impl_->placeOwnObject(*raw);
    }
    return raw->id;
}

void Simulation::removeCollider(ColliderId id) {
    ColliderRec* c = impl_->collider(id);
    if (!c) return;
    impl_->tracker.forget(id);
    clearIgnores(id);
    impl_->removeOwnObject(*c);
    if (BodyRec* b = c->body) {
        b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), c), b->colliders.end());
        c->body = nullptr;
        // Must happen before the record is freed below, since the body's Bullet shape still points
        // at this collider's shape until the rebuild.
        impl_->rebuildBody(*b);
    }
    eraseLive(impl_->liveColliders, c);
    impl_->colliders[id - 1].reset();
}

bool Simulation::hasCollider(ColliderId id) const {
    return impl_->collider(id) != nullptr;
}

void Simulation::setColliderEnabled(ColliderId id, bool enabled) {
    ColliderRec* c = impl_->collider(id);
    if (!c || c->enabled == enabled) return;
    c->enabled = enabled;
    if (!enabled) impl_->tracker.forget(id);
    if (c->body) {
        impl_->rebuildBody(*c->body);
    } else if (enabled) {
        impl_->placeOwnObject(*c);
    } else {
        impl_->removeOwnObject(*c);
    }
}

bool Simulation::colliderEnabled(ColliderId id) const {
    ColliderRec* c = impl_->collider(id);
    return c && c->enabled;
}

void Simulation::attachCollider(ColliderId id, BodyId bodyId, const Pose& pose) {
    ColliderRec* c = impl_->collider(id);
    if (!c) return;
    BodyRec* target = impl_->body(bodyId);
    if (c->body == target) {
        setColliderPose(id, pose);
        return;
    }
    impl_->removeOwnObject(*c);
    if (BodyRec* old = c->body) {
        old->colliders.erase(std::remove(old->colliders.begin(), old->colliders.end(), c),
                             old->colliders.end());
        c->body = nullptr;
        // The old owner lets go of the shape before `buildShape` may replace it.
        impl_->rebuildBody(*old);
    }
    c->desc.pose = sanePose(pose);
    buildShape(*c, target != nullptr);
    if (target) {
        c->body = target;
        auto& list = target->colliders;
        // Inserted by id rather than appended, so child order does not depend on when colliders
        // were attached: 5 joining 2 and 7 gives 2, 5, 7.
        list.insert(
            std::upper_bound(list.begin(), list.end(), c, [](auto* a, auto* b) { return a->id < b->id; }), c);
        impl_->rebuildBody(*target);
    } else {
        impl_->placeOwnObject(*c);
    }
}

BodyId Simulation::colliderBody(ColliderId id) const {
    ColliderRec* c = impl_->collider(id);
    return c && c->body ? c->body->id : kNoId;
}

void Simulation::setColliderPose(ColliderId id, const Pose& poseIn) {
    ColliderRec* c = impl_->collider(id);
    if (!c) return;
    const Pose pose = sanePose(poseIn);
    c->desc.pose = pose;
    if (c->body) {
        // A trigger only needs its object moved. A solid shifts the mass centre and the compound,
        // so the body is rebuilt. For a disabled solid the stored pose is enough, as enabling it
        // rebuilds the body anyway.
        if (c->desc.trigger) {
            impl_->syncBodyTriggers(*c->body);
        } else if (c->enabled) {
            impl_->rebuildBody(*c->body);
        }
    } else if (c->inWorld) {
        c->object->setWorldTransform(toBt(pose));
        c->object->setInterpolationWorldTransform(toBt(pose));
        impl_->world->updateSingleAabb(c->object.get());
    }
}

void Simulation::setColliderShape(ColliderId id, const ShapeSpec& shape) {
    ColliderRec* c = impl_->collider(id);
    if (!c) return;
    // Take the collider out of the world before its old shape goes away.
    impl_->removeOwnObject(*c);
    BodyRec* b = c->body;
    // The body leaves too, because its shape may be, or contain, the one about to be replaced.
    if (b) impl_->removeBodyFromWorld(*b);
    c->desc.shape = shape;
    buildShape(*c, b != nullptr);
    if (b) {
        impl_->rebuildBody(*b);
    } else {
        impl_->placeOwnObject(*c);
    }
}

void Simulation::setColliderTrigger(ColliderId id, bool trigger) {
    ColliderRec* c = impl_->collider(id);
    if (!c || c->desc.trigger == trigger) return;
    c->desc.trigger = trigger;
    // On a body the two kinds are stored differently, a solid as part of the body's shape and a
    // trigger as its own object, so switching needs a full rebuild.
    if (c->body) {
        impl_->rebuildBody(*c->body);
    } else if (c->inWorld) {
        impl_->placeOwnObject(*c);
    }
}

void Simulation::setColliderMaterial(ColliderId id, const PhysicMaterial& material) {
    if (ColliderRec* c = impl_->collider(id)) c->desc.material = material;
}

void Simulation::setColliderLayer(ColliderId id, int layer) {
    ColliderRec* c = impl_->collider(id);
    if (!c || c->desc.layer == (layer & 31)) return;
    c->desc.layer = layer & 31;
    impl_->refilterOwner(*c);
}

// Points into the record itself: it shows later changes and is valid only until the collider is
// removed.
const ColliderSpec* Simulation::colliderSpec(ColliderId id) const {
    ColliderRec* c = impl_->collider(id);
    return c ? &c->desc : nullptr;
}

void Simulation::setIgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
    ColliderRec* ca = impl_->collider(a);
    ColliderRec* cb = impl_->collider(b);
    if (!ca || !cb || a == b) return;
    const uint64_t key = pairKey(a, b);
    // True only when the set really changed, so repeating a call does not refilter for nothing.
    const bool changed = ignore ? impl_->ignores.insert(key).second : impl_->ignores.erase(key) > 0;
    if (changed) impl_->refilterOwner(*ca);
}

bool Simulation::isCollisionIgnored(ColliderId a, ColliderId b) const {
    return impl_->ignores.count(pairKey(a, b)) > 0;
}

void Simulation::clearIgnores(ColliderId id) {
    auto& set = impl_->ignores;
    bool changed = false;
    for (auto it = set.begin(); it != set.end();) {
        // A key holds one id in its upper 32 bits and the other in its lower 32. Both halves are
        // tested, so it does not matter which side this collider was stored on.
        if (uint32_t(*it >> 32) == id || uint32_t(*it) == id) {
            it = set.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed)
        if (ColliderRec* c = impl_->collider(id)) impl_->refilterOwner(*c);
}

// ---------------------------------------------------------------------------------------------
// stepping and results

void Simulation::step(float dt) {
    impl_->step(dt);
}
uint64_t Simulation::stepCount() const {
    return impl_->steps;
}
// The reference leads into `Impl`, so it must not be kept across a `restartIfEmpty` that replaces
// it.
const std::vector<ContactEvent>& Simulation::contactEvents() const {
    return impl_->tracker.events();
}
const std::vector<ContactSample>& Simulation::contactSamples() const {
    return impl_->tracker.samples();
}
const std::vector<JointBreak>& Simulation::jointBreaks() const {
    return impl_->breaks;
}

void Simulation::setIslandsSolvedApart(bool apart) {
    impl_->islandsApart = apart;
}

bool Simulation::islandsSolvedApart() const {
    return impl_->islandsApart;
}

bool Simulation::restartIfEmpty() {
    const Impl& m = *impl_;
    // The live lists decide, because `bodies` and `colliders` keep their emptied slots and so
    // never shrink.
    if (!m.liveBodies.empty() || !m.liveColliders.empty() || !m.liveJoints.empty()) return false;
    // A world nothing was ever added to and that never stepped is as fresh as a new one (the
    // first scene load of a run); making it again costs Bullet's pools for nothing.
    if (m.bodies.empty() && m.colliders.empty() && m.joints.empty() && m.steps == m.stepsWhenMade)
        return true;
    // Copied first because `m` refers to the `Impl` that the next assignment destroys. Storing the
    // count in `stepsWhenMade` as well lets a second call in a row return early above.
    // `islandsApart` is not carried over and starts from its default.
    const uint64_t steps = m.steps;
    impl_ = std::make_unique<Impl>(m.settings);
    impl_->steps = steps;
    impl_->stepsWhenMade = steps;
    return true;
}

}  // namespace rf::physics
