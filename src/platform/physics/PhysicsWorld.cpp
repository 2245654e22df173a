/*
 * Mirrors enabled bodies, colliders and joints into a physics simulation and carries the results
 * back to game objects. A step pushes outside changes in, advances the simulation, writes poses to
 * transforms and then sends contact and joint-break messages. Link lists remember what was last
 * synced, with transform change stamps telling outside moves from the world's own writes. Each
 * component holds its world pointer and simulation id, which must be set and cleared together with
 * the links and id maps.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/sim/Simulation.h"

namespace rf {

using physics::ColliderId;
using physics::ContactEvent;
using physics::ContactKind;
using physics::ContactPhase;
using physics::Pose;

// Null when the referenced object can no longer be reached.
Transform* Collision::transform() const {
    GameObject* o = gameObject_.get();
    return o ? &o->transform() : nullptr;
}

namespace {
Pose objectPose(const GameObject& o) {
    return Pose{o.transform().position(), o.transform().rotation()};
}

// Positions match when less than 1e-6 apart, compared as squares. The absolute dot product is used
// because q and -q are the same rotation.
bool samePose(const Pose& a, const Pose& b) {
    const Vec3 d = a.position - b.position;
    return glm::dot(d, d) < 1e-12f && std::fabs(std::fabs(glm::dot(a.rotation, b.rotation)) - 1.0f) < 1e-7f;
}

physics::BodySpec bodySpec(const Rigidbody& rb) {
    physics::BodySpec s;
    s.pose = objectPose(rb.gameObject());
    s.mass = rb.mass();
    s.drag = rb.drag();
    s.angularDrag = rb.angularDrag();
    s.maxAngularVelocity = rb.maxAngularVelocity();
    s.useGravity = rb.useGravity();
    s.kinematic = rb.isKinematic();
    // The simulation knows only on or off here, so the three modes other than Discrete all become
    // continuous.
    s.continuous = rb.collisionDetectionMode() != CollisionDetectionMode::Discrete;
    s.constraints = rb.constraints();
    return s;
}

// Counts ancestors: a root is 0, its grandchild 2. writeBack sorts by this.
int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parentObject(); p; p = p->parentObject()) ++d;
    return d;
}
}  // namespace

// Holds the links and lookup tables between components and simulation ids. Pointers here do not
// own the components, so a component must be unlinked before it goes away.
struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& s) : settings(s), sim(s) {}

    struct BodyLink {
        Rigidbody* body;
        // Transform change stamp at the last sync; a different one now means something else moved
        // the object.
        uint64_t stamp;
    };
    // Keeps the layer, shape and pose from the last placement, so syncColliders can send only what
    // differs.
    struct ColliderLink {
        Collider* collider;
        uint64_t stamp;
        int layer;
        physics::ShapeSpec shape;
        Pose pose;
    };
    struct JointLink {
        Joint* joint;
        // Set once the joint has broken, so syncJoints does not build it again before it is
        // destroyed.
        bool broken = false;
    };

    // Held by reference: the settings must outlive the world, and later changes to them are seen.
    const PhysicsSettings& settings;
    physics::Simulation sim;
    std::vector<BodyLink> bodies;
    std::vector<ColliderLink> colliders;
    std::vector<JointLink> joints;
    // One body per object; bodyEnabled refuses a second. nearestBody depends on this being current
    // before colliders are placed.
    std::unordered_map<const GameObject*, Rigidbody*> bodyByObject;
    std::unordered_map<ColliderId, Collider*> colliderById;
    std::unordered_map<physics::JointId, Joint*> jointById;

    // Linear search, null when not linked. The pointer goes stale as soon as the list grows or
    // shrinks.
    ColliderLink* link(const Collider& c) {
        for (auto& l : colliders)
            if (l.collider == &c) return &l;
        return nullptr;
    }
    BodyLink* link(const Rigidbody& b) {
        for (auto& l : bodies)
            if (l.body == &b) return &l;
        return nullptr;
    }

    Rigidbody* nearestBody(const GameObject& o) const {
        // Starts at the object itself, so its own body wins over one on a parent.
        for (const GameObject* p = &o; p; p = p->parentObject())
            if (auto it = bodyByObject.find(p); it != bodyByObject.end()) return it->second;
        return nullptr;
    }

    // Where the collider's shape sits: relative to its body's object, or in the world.
    void place(ColliderLink& l) {
        const Collider& c = *l.collider;
        const GameObject& o = c.gameObject();
        const Vec3 scale = o.transform().lossyScale();
        Rigidbody* body = nearestBody(o);
        l.collider->attachedBody_ = body;
        l.shape = c.shapeSpec(scale);
        Pose world = objectPose(o);
        // The centre is scaled first and then rotated: centre (1,0,0) at scale 2 lies two units
        // along the object's own x axis.
        world.position += world.rotation * (c.shapeCenter() * scale);
        // With unrotated objects, a body at x = 5 and a collider at x = 7 give a relative x of 2,
        // which stays 2 while both move together.
        l.pose = body ? physics::inverse(objectPose(body->gameObject())) * world : world;
        l.stamp = o.transform().changeStamp();
        l.layer = o.layer;
    }

    // Shape, pose and layer come from the link, so place must have run before; trigger and
    // material are read from the collider itself.
    physics::ColliderSpec desc(const ColliderLink& l) const {
        physics::ColliderSpec s;
        s.shape = l.shape;
        s.pose = l.pose;
        s.trigger = l.collider->isTrigger();
        s.material = l.collider->material();
        s.layer = l.layer;
        return s;
    }

    // No body maps to kNoId, which leaves the collider placed in world space.
    uint32_t bodyId(const Rigidbody* b) const { return b ? b->simId_ : physics::kNoId; }

    // A body came or went: colliders below it may belong to another body now.
    void reattachBelow(const GameObject& top) {
        for (auto& l : colliders) {
            const GameObject& o = l.collider->gameObject();
            if (!o.transform().isChildOf(top.transform())) continue;
            // Remembered first because place overwrites attachedBody_.
            Rigidbody* before = l.collider->attachedBody_;
            place(l);
            if (l.collider->attachedBody_ != before)
                sim.attachCollider(l.collider->simId_, bodyId(l.collider->attachedBody_), l.pose);
        }
    }

    // Teleports only bodies moved from outside. writeBack renews the stamps, so the simulation's
    // own results do not return as teleports.
    void syncBodies() {
        for (auto& l : bodies) {
            const uint64_t stamp = l.body->transform().changeStamp();
            if (stamp == l.stamp) continue;
            l.stamp = stamp;
            sim.teleport(l.body->simId_, objectPose(l.body->gameObject()));
        }
    }

    void syncColliders() {
        for (auto& l : colliders) {
            const GameObject& o = l.collider->gameObject();
            const ColliderId id = l.collider->simId_;
            // The layer is compared separately, ahead of the stamp test, so that a layer change on
            // an unmoved object is still sent.
            if (o.layer != l.layer) {
                l.layer = o.layer;
                sim.setColliderLayer(id, l.layer);
            }
            if (o.transform().changeStamp() == l.stamp) continue;
            Rigidbody* body = l.collider->attachedBody_;
            // Old shape and pose are copied because place overwrites them in the link.
            const physics::ShapeSpec shape = l.shape;
            const Pose pose = l.pose;
            place(l);
            if (l.collider->attachedBody_ != body) {
                sim.attachCollider(id, bodyId(l.collider->attachedBody_), l.pose);
                if (!(shape == l.shape)) sim.setColliderShape(id, l.shape);
                // attachCollider has already received the new pose, so the pose check below is not
                // needed.
                continue;
            }
            if (!(shape == l.shape)) sim.setColliderShape(id, l.shape);
            // A collider carried along by its body has a new stamp but the same relative pose. The
            // tolerance absorbs rounding from that calculation, so the simulation is not
            // disturbed.
            if (!samePose(pose, l.pose)) sim.setColliderPose(id, l.pose);
        }
    }

    // False when the joint's own object has no body in a world, or when a connected body is named
    // but is not in one. No connected body at all is valid and gives kNoId.
    bool jointBodies(const Joint& j, uint32_t& own, uint32_t& connected) const {
        const Rigidbody* mine = j.gameObject().getComponent<Rigidbody>();
        own = mine && mine->world_ ? mine->simId_ : physics::kNoId;
        const Rigidbody* other = j.connectedBody();
        connected = other && other->world_ ? other->simId_ : physics::kNoId;
        return own != physics::kNoId && (!other || connected != physics::kNoId);
    }

    void makeJoint(Joint& j) {
        uint32_t own, connected;
        // Leaves the joint without a simulation id; syncJoints tries again at each step until the
        // bodies are there.
        if (!jointBodies(j, own, connected)) return;
        physics::JointSpec s;
        j.fillSpec(s);
        // Set after fillSpec, so these common values win over anything it wrote to the same
        // fields.
        s.body = own;
        s.connected = connected;
        s.anchor = j.anchor();
        s.axis = j.axis();
        s.breakForce = j.breakForce();
        s.breakTorque = j.breakTorque();
        s.enableCollision = j.enableCollision();
        j.simId_ = sim.addJoint(s);
        // Id 0 means no joint was made, so it gets no map entry.
        if (j.simId_) jointById[j.simId_] = &j;
    }

    void syncJoints() {
        for (auto& l : joints) {
            if (l.broken) continue;
            Joint& j = *l.joint;
            // A joint the simulation still has needs nothing. One whose id it no longer knows is
            // forgotten below and built anew.
            if (j.simId_ && sim.hasJoint(j.simId_)) continue;
            if (j.simId_) jointById.erase(j.simId_);
            j.simId_ = 0;
            makeJoint(j);
        }
    }

    // Parents are written before children, since moving a parent afterwards would drag an already
    // placed child away from its simulated pose. Kinematic bodies are skipped because their
    // transforms drive the simulation, not the reverse.
    void writeBack() {
        std::vector<std::pair<int, BodyLink*>> order;
        order.reserve(bodies.size());
        for (auto& l : bodies)
            if (!l.body->isKinematic()) order.emplace_back(depthOf(l.body->gameObject()), &l);
        // Stable, so bodies of equal depth are written in the order they were registered.
        std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [depth, l] : order) {
            const Pose p = sim.pose(l->body->simId_);
            l->body->transform().setPositionAndRotation(p.position, p.rotation);
        }
        // Stamps are read only after all poses are written, because writing one body can also move
        // objects below it. Taken earlier, they would look like outside moves at the next step.
        for (auto& l : bodies) l.stamp = l.body->transform().changeStamp();
        for (auto& l : colliders)
            if (l.collider->attachedBody_) l.stamp = l.collider->transform().changeStamp();
    }

    // The object that speaks for a collider in contact messages: the body's object if attached,
    // otherwise its own.
    static GameObject& sideObject(const Collider& c) {
        return c.attachedBody_ ? c.attachedBody_->gameObject() : c.gameObject();
    }

    // Contact messages go to the behaviours of an active object (disabled ones included).
    static bool listens(const GameObject& object) {
        // Lets deliver skip building a Collision, with its copied contact points, when nobody
        // would receive it.
        if (!object.activeInHierarchy() || object.isDestroyed()) return false;
        for (auto& c : object.components())
            if (!c->isDestroyed() && dynamic_cast<Behaviour*>(c.get())) return true;
        return false;
    }

    template <class Fn>
    void sendTo(GameObject& object, Fn fn) {
        if (!object.activeInHierarchy() || object.isDestroyed()) return;
        // By index: a message may add components to the object.
        for (size_t i = 0; i < object.components().size(); ++i) {
            // The shared pointer keeps the component alive even if its handler removes it or makes
            // the list reallocate.
            const std::shared_ptr<Component> c = object.components()[i];
            if (!c->isDestroyed() && dynamic_cast<Behaviour*>(c.get())) fn(*c);
        }
    }

    void sendTrigger(Collider& self, Collider& other, ContactPhase phase) {
        auto call = [&](Component& c) {
            const char* what = phase == ContactPhase::Enter  ? "OnTriggerEnter"
                               : phase == ContactPhase::Stay ? "OnTriggerStay"
                                                             : "OnTriggerExit";
            guarded(&c, what, [&] {
                if (phase == ContactPhase::Enter)
                    c.OnTriggerEnter(other);
                else if (phase == ContactPhase::Stay)
                    c.OnTriggerStay(other);
                else
                    c.OnTriggerExit(other);
            });
        };
        GameObject& own = self.gameObject();
        GameObject& body = sideObject(self);
        // A trigger tells its own object and then its body's object, if different. A solid
        // collider tells only the object from sideObject, so a child collider's own object hears
        // nothing.
        if (self.isTrigger()) {
            sendTo(own, call);
            if (&body != &own) sendTo(body, call);
        } else {
            sendTo(body, call);
        }
    }

    // Builds the contact as seen by self. Simulation data is oriented for the event's first
    // collider, so the second gets normals, impulse and relative velocity negated: a normal of
    // (0,1,0) becomes (0,-1,0).
    Collision collisionFor(Collider& self, Collider& other, const ContactEvent& e, bool first) const {
        Collision c;
        Rigidbody* otherBody = other.attachedBody_;
        c.gameObject_ = sideObject(other).refAs<GameObject>();
        if (otherBody) c.rigidbody_ = otherBody->refAs<Rigidbody>();
        c.collider_ = other.refAs<Collider>();
        c.thisCollider_ = self.refAs<Collider>();
        const float sign = first ? 1.0f : -1.0f;
        const auto& samples = sim.contactSamples();
        c.contacts_.reserve(e.sampleCount);
        for (uint32_t i = 0; i < e.sampleCount; ++i) {
            // Events share one sample array: begin 4 with count 2 reads entries 4 and 5.
            const physics::ContactSample& s = samples[e.sampleBegin + i];
            c.contacts_.push_back({s.point, s.normal * sign, s.separation});
            // Sums over the points: two upward normals with impulses 3 and 2 give (0,5,0).
            c.impulse_ += s.normal * sign * s.impulse;
        }
        c.relativeVelocity_ = e.relativeVelocity * sign;
        return c;
    }

    void sendCollision(Collider& self, const Collision& collision, ContactPhase phase) {
        sendTo(sideObject(self), [&](Component& c) {
            const char* what = phase == ContactPhase::Enter  ? "OnCollisionEnter"
                               : phase == ContactPhase::Stay ? "OnCollisionStay"
                                                             : "OnCollisionExit";
            guarded(&c, what, [&] {
                if (phase == ContactPhase::Enter)
                    c.OnCollisionEnter(collision);
                else if (phase == ContactPhase::Stay)
                    c.OnCollisionStay(collision);
                else
                    c.OnCollisionExit(collision);
            });
        });
    }

    // Null when the id is unknown or the collider is switched off. deliver asks again between
    // messages, as a handler may have changed either.
    Collider* liveCollider(ColliderId id) {
        auto it = colliderById.find(id);
        if (it == colliderById.end() || !sim.colliderEnabled(id)) return nullptr;
        return it->second;
    }

    void deliver() {
        const auto& events = sim.contactEvents();
        for (size_t i = 0; i < events.size(); ++i) {
            // Copied so that the values stay valid while handlers run.
            const ContactEvent e = events[i];
            Collider* a = liveCollider(e.first);
            Collider* b = liveCollider(e.second);
            // A pair with one side gone or switched off is dropped in whatever phase, Exit
            // included.
            if (!a || !b) continue;
            // Both colliders must survive until the second side is served, even if a handler
            // destroys one.
            auto keepA = a->shared_from_this(), keepB = b->shared_from_this();
            if (e.kind == ContactKind::Trigger) {
                sendTrigger(*a, *b, e.phase);
                // The first side's handlers may have disabled or removed a collider, so both are
                // looked up again.
                if (liveCollider(e.second) && liveCollider(e.first)) sendTrigger(*b, *a, e.phase);
            } else {
                if (listens(sideObject(*a))) sendCollision(*a, collisionFor(*a, *b, e, true), e.phase);
                if (liveCollider(e.second) && liveCollider(e.first) && listens(sideObject(*b)))
                    sendCollision(*b, collisionFor(*b, *a, e, false), e.phase);
            }
        }
        // Iterates over a copy because handlers and the destruction of joints can reach the
        // simulation. Breaks are reported after all contacts.
        for (const physics::JointBreak& brk : std::vector<physics::JointBreak>(sim.jointBreaks()))
            jointBroke(brk);
    }

    void jointBroke(const physics::JointBreak& brk) {
        auto it = jointById.find(brk.joint);
        if (it == jointById.end()) return;
        Joint* j = it->second;
        // Unmapped before any handler runs, so the same break cannot be handled twice.
        jointById.erase(it);
        for (auto& l : joints)
            if (l.joint == j) l.broken = true;
        // Holds the joint through its own handlers, which may destroy it, up to the destroy call
        // below.
        auto keep = j->shared_from_this();
        sendTo(j->gameObject(), [&](Component& c) {
            // Found by name in the type's method table and called with the break force only if it
            // takes a float; components without such a method are passed over.
            const MethodInfo* m = c.type() ? c.type()->method("OnJointBreak") : nullptr;
            if (m && m->arg == ArgKind::Float)
                guarded(&c, "OnJointBreak", [&] { m->call(c, MethodArg{brk.force}); });
        });
        j->destroy();
    }
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

// Components can outlive the world. Clearing their back pointers keeps later calls from using a
// dead world and lets them join another.
PhysicsWorld::~PhysicsWorld() {
    for (auto& l : impl_->bodies) l.body->world_ = nullptr, l.body->simId_ = 0;
    for (auto& l : impl_->colliders)
        l.collider->world_ = nullptr, l.collider->simId_ = 0, l.collider->attachedBody_ = nullptr;
    for (auto& l : impl_->joints) l.joint->world_ = nullptr, l.joint->simId_ = 0;
}

// Creates the world on first use, bound to the global settings.
PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (PhysicsWorld* w = engine.system<PhysicsWorld>()) return *w;
    auto world = std::make_shared<PhysicsWorld>(PhysicsSettings::global());
    // Taken before the move, which leaves the shared pointer empty.
    PhysicsWorld& ref = *world;
    engine.addSystem(std::move(world));
    return ref;
}

// Unlike of, never creates a world; null when the engine has none.
PhysicsWorld* PhysicsWorld::find(const Engine& engine) {
    return engine.system<PhysicsWorld>();
}

const PhysicsSettings& PhysicsWorld::settings() const {
    return impl_->settings;
}
physics::Simulation& PhysicsWorld::simulation() {
    return impl_->sim;
}
uint64_t PhysicsWorld::stepCount() const {
    return impl_->sim.stepCount();
}

void PhysicsWorld::setIslandsSolvedApart(bool apart) {
    impl_->sim.setIslandsSolvedApart(apart);
}

void PhysicsWorld::sceneUnloaded() {
    // A world that has stepped keeps traces of its past that change later results in the last
    // digits (and rides with them); with the old scene gone, the new one gets a fresh world.
    Impl& m = *impl_;
    m.sim.setIslandsSolvedApart(false);
    // restartIfEmpty comes last, so it is tried only when no component is linked. If anything
    // remains, for example from an object kept across scenes, the old world carries on.
    if (!m.bodies.empty() || !m.colliders.empty() || !m.joints.empty() || !m.sim.restartIfEmpty()) return;
    m.bodyByObject.clear();
    m.colliderById.clear();
    m.jointById.clear();
}

void PhysicsWorld::fixedStep(double dt) {
    const auto begin = std::chrono::steady_clock::now();
    step(static_cast<float>(dt));
    // Adds up wall-clock time, including the message handlers that run inside step.
    fixedStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The order matters: outside edits go in before the simulation advances, and transforms are
// written before messages, so handlers see the new poses.
void PhysicsWorld::step(float dt) {
    impl_->syncBodies();
    impl_->syncColliders();
    impl_->syncJoints();
    impl_->sim.step(dt);
    impl_->writeBack();
    impl_->deliver();
}

// --- bodies ----------------------------------------------------------------------------------

void PhysicsWorld::bodyEnabled(Rigidbody& body) {
    if (body.world_) return;
    const GameObject& o = body.gameObject();
    if (impl_->bodyByObject.count(&o)) {
        log::error("physics: " + o.path() + " already has a rigid body; the second one does nothing");
        // The refused body keeps a null world_, so a later bodyDisabled leaves the registered one
        // alone.
        return;
    }
    body.world_ = this;
    body.simId_ = impl_->sim.addBody(bodySpec(body));
    // Restores the velocities held by the component, including those saved by bodyDisabled.
    impl_->sim.setVelocity(body.simId_, body.velocity_);
    impl_->sim.setAngularVelocity(body.simId_, body.angularVelocity_);
    impl_->bodies.push_back({&body, body.transform().changeStamp()});
    impl_->bodyByObject[&o] = &body;
    // Must follow the map entry, or nearestBody would not find the new body.
    impl_->reattachBelow(o);
}

void PhysicsWorld::bodyDisabled(Rigidbody& body) {
    if (body.world_ != this) return;
    // Read while the simulation still has the body, so enabling it again resumes the same motion.
    body.velocity_ = impl_->sim.velocity(body.simId_);
    body.angularVelocity_ = impl_->sim.angularVelocity(body.simId_);
    impl_->bodyByObject.erase(&body.gameObject());
    auto& list = impl_->bodies;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& l) { return l.body == &body; }),
               list.end());
    // The body has left the map but still exists in the simulation: its colliders move to the next
    // body above, or to the world, before it is removed.
    impl_->reattachBelow(body.gameObject());
    impl_->sim.removeBody(body.simId_);
    body.world_ = nullptr;
    body.simId_ = 0;
}

// --- colliders -------------------------------------------------------------------------------

void PhysicsWorld::colliderEnabled(Collider& collider) {
    // Still linked means it was only switched off. It is switched on again and its current
    // placement is sent, keeping the same id.
    if (collider.world_ == this) {
        impl_->sim.setColliderEnabled(collider.simId_, true);
        colliderShapeChanged(collider);
        return;
    }
    Impl::ColliderLink l{&collider, 0, 0, {}, {}};
    // Also sets attachedBody_, which addCollider needs just below.
    impl_->place(l);
    collider.world_ = this;
    collider.simId_ = impl_->sim.addCollider(impl_->desc(l), impl_->bodyId(collider.attachedBody_));
    impl_->colliders.push_back(l);
    impl_->colliderById[collider.simId_] = &collider;
}

void PhysicsWorld::colliderDisabled(Collider& collider) {
    if (collider.world_ != this) return;
    const GameObject& o = collider.gameObject();
    // A collider switched off keeps its pair ignores; one whose object goes away loses them.
    if (o.activeInHierarchy() && !o.isMarkedForDestruction() && !collider.isMarkedForDestruction()) {
        // The link, id and world_ stay, so the sync passes keep it up to date while it is off.
        impl_->sim.setColliderEnabled(collider.simId_, false);
        return;
    }
    colliderDestroyed(collider);
}

void PhysicsWorld::colliderDestroyed(Collider& collider) {
    if (collider.world_ != this) return;
    // The id is used for both removals before it is reset to 0.
    impl_->sim.removeCollider(collider.simId_);
    impl_->colliderById.erase(collider.simId_);
    auto& list = impl_->colliders;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& l) { return l.collider == &collider; }),
               list.end());
    collider.world_ = nullptr;
    collider.simId_ = 0;
    collider.attachedBody_ = nullptr;
}

// Places the collider again and sends shape, pose and layer without comparing them. Does nothing
// for a collider that is not linked.
void PhysicsWorld::colliderShapeChanged(Collider& collider) {
    Impl::ColliderLink* l = impl_->link(collider);
    if (!l) return;
    Rigidbody* before = collider.attachedBody_;
    impl_->place(*l);
    if (collider.attachedBody_ != before)
        impl_->sim.attachCollider(collider.simId_, impl_->bodyId(collider.attachedBody_), l->pose);
    impl_->sim.setColliderShape(collider.simId_, l->shape);
    impl_->sim.setColliderPose(collider.simId_, l->pose);
    impl_->sim.setColliderLayer(collider.simId_, l->layer);
}

void PhysicsWorld::colliderTriggerChanged(Collider& collider) {
    // Outside this world nothing needs sending; desc reads the current value when the collider is
    // added.
    if (collider.world_ == this) impl_->sim.setColliderTrigger(collider.simId_, collider.isTrigger());
}

void PhysicsWorld::colliderMaterialChanged(Collider& collider) {
    if (collider.world_ == this) impl_->sim.setColliderMaterial(collider.simId_, collider.material());
}

Rigidbody* PhysicsWorld::attachedBody(const Collider& collider) const {
    return collider.world_ == this ? collider.attachedBody_ : nullptr;
}

// --- joints ----------------------------------------------------------------------------------

void PhysicsWorld::jointEnabled(Joint& joint) {
    if (joint.world_) return;
    joint.world_ = this;
    // Listed even if makeJoint cannot build it yet, so syncJoints can retry once both bodies are
    // present.
    impl_->joints.push_back({&joint});
    impl_->makeJoint(joint);
}

void PhysicsWorld::jointDisabled(Joint& joint) {
    if (joint.world_ != this) return;
    // A joint still waiting for a body has id 0 and nothing to remove from the simulation.
    if (joint.simId_) {
        impl_->sim.removeJoint(joint.simId_);
        impl_->jointById.erase(joint.simId_);
    }
    auto& list = impl_->joints;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& l) { return l.joint == &joint; }),
               list.end());
    joint.world_ = nullptr;
    joint.simId_ = 0;
}

void PhysicsWorld::jointChanged(Joint& joint, bool framesChanged) {
    // A joint not yet built needs no update, since makeJoint reads its current values later.
    if (joint.world_ != this || !joint.simId_ || !impl_->sim.hasJoint(joint.simId_)) return;
    // Changed frames need a new joint with a new id. If it cannot be built at once, id 0 leaves it
    // to syncJoints.
    if (framesChanged) {
        impl_->sim.removeJoint(joint.simId_);
        impl_->jointById.erase(joint.simId_);
        joint.simId_ = 0;
        impl_->makeJoint(joint);
        return;
    }
    // Bodies, anchor and axis are not filled in here; changes to those take the rebuild path
    // above.
    physics::JointSpec s;
    joint.fillSpec(s);
    s.breakForce = joint.breakForce();
    s.breakTorque = joint.breakTorque();
    s.enableCollision = joint.enableCollision();
    impl_->sim.updateJoint(joint.simId_, s);
}

// --- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    // UseGlobal follows the settings at the time of the call; Collide gives true and Ignore false.
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? impl_->settings.queriesHitTriggers()
                                 : triggers == QueryTriggerInteraction::Collide;
    const auto r = impl_->sim.raycast(origin, direction, maxDistance, layerMask, hitTriggers);
    if (!r) return false;
    auto it = impl_->colliderById.find(r->collider);
    // A hit whose id has no linked collider counts as a miss.
    if (it == impl_->colliderById.end()) return false;
    // The caller may pass null to ask only whether something was hit. On a miss the struct is left
    // untouched.
    if (hit) {
        Collider* c = it->second;
        hit->point = r->point;
        hit->normal = r->normal;
        hit->distance = r->distance;
        hit->collider = c;
        hit->rigidbody = attachedBody(*c);
        hit->gameObject = &c->gameObject();
        hit->transform = hit->rigidbody ? &hit->rigidbody->transform() : &c->transform();
    }
    return true;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    // A collider switched off on an active object is still linked and passes this test.
    if (a.world_ != this || b.world_ != this) {
        log::warn("physics: collisions can only be ignored between colliders on active objects");
        return;
    }
    impl_->sim.setIgnoreCollision(a.simId_, b.simId_, ignore);
}

bool PhysicsWorld::isCollisionIgnored(const Collider& a, const Collider& b) const {
    // Answers false, without a warning, when either collider is not in this world.
    return a.world_ == this && b.world_ == this && impl_->sim.isCollisionIgnored(a.simId_, b.simId_);
}

std::vector<PhysicsDebugLine> PhysicsWorld::debugLines() const {
    std::vector<PhysicsDebugLine> out;
    impl_->sim.debugLines(out);
    return out;
}

}  // namespace rf
