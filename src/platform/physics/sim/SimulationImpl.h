#pragma once
// Private to the simulation core.
#include <array>
#include <unordered_set>

#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/sim/BulletCore.h"
#include "platform/physics/sim/ContactTracker.h"

namespace rf::physics {

struct Simulation::Impl : btOverlapFilterCallback {
    // Bullet's default pools hold 4096 contact manifolds and collision algorithms (about 4 MB)
    // up front; a level touches a few dozen pairs at once. Past the pool Bullet allocates on
    // demand, so a busier scene still works, only without the pool.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    explicit Impl(const PhysicsSettings& settings);
    ~Impl() override;

    const PhysicsSettings& settings;
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<GameDynamicsWorld> world;

    // Records by id - 1; removed ones leave a null. The live lists are in id order.
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<std::unique_ptr<JointRec>> joints;
    std::vector<BodyRec*> liveBodies;
    std::vector<ColliderRec*> liveColliders;
    std::vector<JointRec*> liveJoints;

    std::unordered_set<uint64_t> ignores;  // collider pairs
    std::array<uint32_t, 32> appliedMatrix{};
    uint64_t appliedMatrixVersion = ~0ull;
    btVector3 gravity{0, 0, 0};
    bool gravityApplied = false;
    bool islandsApart = false;
    uint64_t steps = 0;
    uint64_t stepsWhenMade = 0;  // `steps` carries over a restart
    ContactTracker tracker;
    std::vector<JointBreak> breaks;

    BodyRec* body(BodyId id) const { return id && id <= bodies.size() ? bodies[id - 1].get() : nullptr; }
    ColliderRec* collider(ColliderId id) const {
        return id && id <= colliders.size() ? colliders[id - 1].get() : nullptr;
    }
    JointRec* joint(JointId id) const { return id && id <= joints.size() ? joints[id - 1].get() : nullptr; }

    // --- building (Simulation.cpp) -----------------------------------------------------------
    void rebuildBody(BodyRec& b);
    void removeBodyFromWorld(BodyRec& b);
    void placeOwnObject(ColliderRec& c);  // static colliders and body triggers: into the world
    void removeOwnObject(ColliderRec& c);
    void syncBodyTriggers(BodyRec& b);
    void applyBodyFlags(BodyRec& b);
    void applyActivation(BodyRec& b);
    void wake(BodyRec& b);

    // --- filtering (Filtering.cpp) -----------------------------------------------------------
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    bool collidersMayTouch(const ColliderRec& a, const ColliderRec& b) const;
    bool bodiesLinkedWithoutCollision(const BodyRec* a, const BodyRec* b) const;
    void layerBits(const ColliderRec& c, int& group, int& mask) const;
    void updateFilter(btCollisionObject& obj, int group, int mask);
    void refilter(btCollisionObject* obj);
    void refilterOwner(ColliderRec& c);
    void applyLayerMatrix();
    // The collider a contact point or ray hit on `tag`'s object refers to.
    ColliderRec* colliderAt(const ObjectTag& tag, int childIndex) const;

    // --- stepping (Stepping.cpp) -------------------------------------------------------------
    void beforeSolve(btScalar dt);
    void beforeIslands();
    void afterSolve();
    void solveIslandsApart(btContactSolverInfo& info);
    void step(float dt);
    btMatrix3x3 worldInertia(const btRigidBody& rb) const;

    // --- joints (Joints.cpp) -----------------------------------------------------------------
    void buildConstraint(JointRec& j);
    void dropConstraint(JointRec& j);
    void destroyJoint(JointRec& j);
    void limitDriveForces();
    void checkJointBreaks();
};

inline const ObjectTag* tagOf(const btCollisionObject* o) {
    return static_cast<const ObjectTag*>(o->getUserPointer());
}
inline uint64_t pairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

}  // namespace rf::physics
