// One physics step with the game's velocity rules, hooked into Bullet's discrete world:
//   forces and gravity -> v, then v *= max(0, 1 - drag*dt), then |w| capped (before the solve);
//   frozen world axes zeroed and |w| capped again before the poses are integrated.
#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/physics/sim/SimulationImpl.h"

namespace rf::physics {

namespace {
// Below this tangential speed a contact counts as sticking and uses static friction.
constexpr btScalar kStickSpeed = 0.01f;

void capAngular(btVector3& w, btScalar maxSpeed) {
    const btScalar len = w.length();
    if (len > maxSpeed) w *= len > 0 ? maxSpeed / len : 0;
}

btVector3 pointVelocity(const ColliderRec& c, const btVector3& p) {
    if (!c.body || !c.body->inWorld) return btVector3(0, 0, 0);
    const btRigidBody& rb = *c.body->rb;
    return rb.getLinearVelocity() + rb.getAngularVelocity().cross(p - rb.getWorldTransform().getOrigin());
}
}  // namespace

void GameDynamicsWorld::predictUnconstraintMotion(btScalar dt) {
    sim_.beforeSolve(dt);
    btDiscreteDynamicsWorld::predictUnconstraintMotion(dt);
}

void GameDynamicsWorld::calculateSimulationIslands() {
    sim_.beforeIslands();
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void GameDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    if (sim_.islandsApart)
        sim_.solveIslandsApart(info);
    else
        btDiscreteDynamicsWorld::solveConstraints(info);
}

void GameDynamicsWorld::integrateTransforms(btScalar dt) {
    sim_.afterSolve();
    btDiscreteDynamicsWorld::integrateTransforms(dt);
}

btMatrix3x3 Simulation::Impl::worldInertia(const btRigidBody& rb) const {
    const btMatrix3x3& r = rb.getWorldTransform().getBasis();
    return r.scaled(rb.getLocalInertia()) * r.transpose();
}

// The free motion of each body becomes a force in Bullet's accumulator, so that the solver
// (and the joint springs, which read the velocities) start from the pre-force state and
// arrive at exactly the free velocity when nothing else acts.
void Simulation::Impl::beforeSolve(btScalar dt) {
    for (BodyRec* b : liveBodies) {
        if (!b->inWorld) continue;
        btRigidBody& rb = *b->rb;
        const btVector3 v = rb.getLinearVelocity();
        const btVector3 w = rb.getAngularVelocity();
        b->preVelocity = v;
        b->preAngular = w;
        b->preCom = rb.getWorldTransform().getOrigin();
        if (b->desc.kinematic || !rb.isActive()) continue;

        const btScalar mass = b->desc.mass;
        btVector3 dv = (toBt(b->force) * dt + toBt(b->impulse)) / mass + toBt(b->acceleration) * dt +
                       toBt(b->velocityChange);
        if (b->desc.useGravity) dv += gravity * dt;
        const btVector3 dw =
            rb.getInvInertiaTensorWorld() * (toBt(b->torque) * dt + toBt(b->angularImpulse)) +
            toBt(b->angularAcceleration) * dt + toBt(b->angularVelocityChange);
        b->clearAdded();

        const btScalar keep = std::max(btScalar(0), 1 - b->desc.drag * dt);
        const btScalar keepAngular = std::max(btScalar(0), 1 - b->desc.angularDrag * dt);
        const btVector3 vFree = (v + dv * rb.getLinearFactor()) * keep;
        btVector3 wFree = (w + dw * rb.getAngularFactor()) * keepAngular;
        capAngular(wFree, b->desc.maxAngularVelocity);

        rb.clearForces();
        rb.applyCentralForce((vFree - v) * (mass / dt));
        rb.applyTorque(worldInertia(rb) * (wFree - w) / dt);
    }
}

// After the narrowphase, before the solve: per-collider materials on every contact point, and
// the layer / pair rules between individual colliders of multi-collider bodies.
void Simulation::Impl::beforeIslands() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        if (man->getNumContacts() == 0) continue;
        if (!man->getBody0()->hasContactResponse() || !man->getBody1()->hasContactResponse()) continue;
        const ObjectTag* t0 = tagOf(man->getBody0());
        const ObjectTag* t1 = tagOf(man->getBody1());
        if (!t0 || !t1) continue;
        const bool perChild =
            (!t0->collider && t0->body->solids.size() > 1) || (!t1->collider && t1->body->solids.size() > 1);
        for (int i = man->getNumContacts() - 1; i >= 0; --i) {
            btManifoldPoint& p = man->getContactPoint(i);
            const ColliderRec* c0 = colliderAt(*t0, p.m_index0);
            const ColliderRec* c1 = colliderAt(*t1, p.m_index1);
            if (!c0 || !c1) continue;
            if (perChild && !collidersMayTouch(*c0, *c1)) {
                man->removeContactPoint(i);
                continue;
            }
            const btVector3 at = p.getPositionWorldOnB();
            btVector3 rel = pointVelocity(*c0, at) - pointVelocity(*c1, at);
            rel -= p.m_normalWorldOnB * rel.dot(p.m_normalWorldOnB);
            const bool sliding = rel.length2() > kStickSpeed * kStickSpeed;
            const PhysicMaterial& a = c0->desc.material;
            const PhysicMaterial& b = c1->desc.material;
            p.m_combinedFriction =
                combineMaterialValue(sliding ? a.dynamicFriction : a.staticFriction, a.frictionCombine,
                                     sliding ? b.dynamicFriction : b.staticFriction, b.frictionCombine);
            p.m_combinedRestitution =
                combineMaterialValue(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
        }
    }
}

namespace {
// A collision object by the game's ids: a body's own object, or a collider's own object.
uint64_t objectKey(const btCollisionObject* o) {
    const ObjectTag* t = tagOf(o);
    if (!t) return ~0ull;
    return t->collider ? (uint64_t(t->collider->id) << 1) | 1 : uint64_t(t->body->id) << 1;
}

struct ManifoldKey {
    uint64_t low, high;
    int part0, part1;  // the first point's child shapes: a compound pair can hold several manifolds
    bool operator<(const ManifoldKey& o) const {
        return std::tie(low, high, part0, part1) < std::tie(o.low, o.high, o.part0, o.part1);
    }
};

ManifoldKey keyOf(const btPersistentManifold* m) {
    const uint64_t a = objectKey(m->getBody0()), b = objectKey(m->getBody1());
    const bool points = m->getNumContacts() > 0;
    const int i0 = points ? m->getContactPoint(0).m_index0 : -1;
    const int i1 = points ? m->getContactPoint(0).m_index1 : -1;
    return a <= b ? ManifoldKey{a, b, i0, i1} : ManifoldKey{b, a, i1, i0};
}

// Collects the islands Bullet finds (awake ones only), instead of solving them in its batches.
struct IslandList : btSimulationIslandManager::IslandCallback {
    struct Island {
        int id;
        std::vector<btCollisionObject*> bodies;
        std::vector<btPersistentManifold*> manifolds;
        std::vector<btTypedConstraint*> constraints;
    };
    std::vector<Island> islands;
    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                       int numManifolds, int islandId) override {
        islands.push_back(
            {islandId, {bodies, bodies + numBodies}, {manifolds, manifolds + numManifolds}, {}});
    }
};

// Bullet sorts the joints and contacts by island with its own quicksort, which shuffles the
// members of one island in a fixed pattern. The same pattern over the id order keeps the rig's
// joints solved as Bullet would solve the island if it were alone: a rig standing still creeps
// noticeably more in plain id order.
template <class T>
void inLoneIslandOrder(std::vector<T*>& items) {
    struct SameIsland {
        bool operator()(const T*, const T*) const { return false; }
    };
    btAlignedObjectArray<T*> order;
    for (T* item : items) order.push_back(item);
    order.quickSort(SameIsland());
    for (int k = 0; k < order.size(); ++k) items[k] = order[k];
}

int constraintIsland(const btTypedConstraint& c) {
    const int a = c.getRigidBodyA().getIslandTag();
    return a >= 0 ? a : c.getRigidBodyB().getIslandTag();
}
}  // namespace

// Bullet orders the joints and contacts of all islands together with an unstable sort, so adding
// or removing anything anywhere reorders (and so changes in the last digits) every island's
// solve. Here each island is solved by itself, its joints and contacts in the game's id order
// (shuffled as Bullet shuffles an island alone in the world).
void Simulation::Impl::solveIslandsApart(btContactSolverInfo& info) {
    btSimulationIslandManager& islands = *world->getSimulationIslandManager();
    solver.prepareSolve(world->getNumCollisionObjects(), dispatcher.getNumManifolds());
    IslandList list;
    islands.buildAndProcessIslands(&dispatcher, world.get(), &list);
    std::sort(list.islands.begin(), list.islands.end(), [](auto& a, auto& b) { return a.id < b.id; });
    for (const JointRec* j : liveJoints) {  // in id order
        if (!j->constraint) continue;
        const int id = constraintIsland(*j->constraint);
        auto it = std::lower_bound(list.islands.begin(), list.islands.end(), id,
                                   [](const IslandList::Island& i, int v) { return i.id < v; });
        if (it != list.islands.end() && it->id == id) it->constraints.push_back(j->constraint.get());
    }
    for (IslandList::Island& island : list.islands) {
        std::sort(island.bodies.begin(), island.bodies.end(),
                  [](auto* a, auto* b) { return objectKey(a) < objectKey(b); });
        std::stable_sort(island.manifolds.begin(), island.manifolds.end(),
                         [](auto* a, auto* b) { return keyOf(a) < keyOf(b); });
        inLoneIslandOrder(island.constraints);
        inLoneIslandOrder(island.manifolds);
        solver.solveGroup(island.bodies.data(), static_cast<int>(island.bodies.size()),
                          island.manifolds.data(), static_cast<int>(island.manifolds.size()),
                          island.constraints.data(), static_cast<int>(island.constraints.size()), info,
                          nullptr, &dispatcher);
    }
    solver.allSolved(info, nullptr);
}

void Simulation::Impl::afterSolve() {
    for (BodyRec* b : liveBodies) {
        if (!b->inWorld || b->desc.kinematic || !b->rb->isActive()) continue;
        btRigidBody& rb = *b->rb;
        btVector3 w = rb.getAngularVelocity() * rb.getAngularFactor();
        capAngular(w, b->desc.maxAngularVelocity);
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(w);
    }
}

void Simulation::Impl::step(float dt) {
    if (!(dt > 0.0f)) return;
    const btVector3 g = toBt(settings.gravity());
    if (gravityApplied && g != gravity)
        for (BodyRec* b : liveBodies) wake(*b);  // resting bodies feel the new gravity too
    gravity = g;
    gravityApplied = true;
    applyLayerMatrix();
    limitDriveForces();
    world->stepSimulation(dt, 0, dt);
    for (BodyRec* b : liveBodies) syncBodyTriggers(*b);
    breaks.clear();
    checkJointBreaks();
    tracker.update(*this);
    ++steps;
}

}  // namespace rf::physics
