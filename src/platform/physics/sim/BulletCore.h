#pragma once
// Private to the simulation core: the only header that includes Bullet.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/physics/sim/Simulation.h"

namespace rf::physics {

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 toVec(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat toQuat(const btQuaternion& q) {
    return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z()));
}
inline btTransform toBt(const Pose& p) {
    return btTransform(toBt(p.rotation), toBt(p.position));
}
inline Pose toPose(const btTransform& t) {
    return Pose{toVec(t.getOrigin()), toQuat(t.getRotation())};
}

struct BodyRec;
struct ColliderRec;
struct JointRec;

// What a Bullet collision object stands for; its user pointer points here.
struct ObjectTag {
    BodyRec* body = nullptr;          // the body it belongs to, if any
    ColliderRec* collider = nullptr;  // null for a body's own object (its solid colliders are children)
};

// Volume, centroid and inertia per unit mass of one shape, in the shape's own frame.
struct ShapeMass {
    float volume = 0.0f;
    Vec3 centroid{0.0f};
    btMatrix3x3 unitInertia = btMatrix3x3::getIdentity();  // about the centroid
};

struct ColliderRec {
    ColliderId id = kNoId;
    ColliderSpec desc;
    BodyRec* body = nullptr;
    bool enabled = true;
    bool inWorld = false;  // its own object is in the collision world (static colliders, body triggers)

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> meshBase;  // unscaled triangle mesh under a scaled wrapper
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    bool concave = false;  // a triangle mesh (static or kinematic use only)
    ShapeMass mass;
    float inscribedRadius = 0.0f;

    std::unique_ptr<btCollisionObject> object;  // for static colliders and triggers on bodies
    ObjectTag tag;
    int childIndex = -1;  // position among the body's solid colliders

    bool isSolidOnBody() const { return body && enabled && !desc.trigger; }
};

struct BodyRec {
    BodyId id = kNoId;
    BodySpec desc;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCollisionShape>
        rootShape;                        // compound or empty shape; null when one child is used directly
    std::vector<ColliderRec*> colliders;  // attached, in id order
    std::vector<ColliderRec*> solids;     // the shape's children in order
    Pose comLocal;                        // centre-of-mass frame in the object frame
    Vec3 unitInertia{1.0f};               // principal moments per unit mass
    bool inWorld = false;
    int group = 0, mask = 0;
    ObjectTag tag;
    std::vector<JointRec*> joints;

    // Added since the last step, applied by it (one per force mode).
    Vec3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, velocityChange{0.0f};
    Vec3 torque{0.0f}, angularAcceleration{0.0f}, angularImpulse{0.0f}, angularVelocityChange{0.0f};
    void clearAdded() {
        force = acceleration = impulse = velocityChange = Vec3(0.0f);
        torque = angularAcceleration = angularImpulse = angularVelocityChange = Vec3(0.0f);
    }
    // Velocities and centre of mass before this step's solve.
    btVector3 preVelocity{0, 0, 0}, preAngular{0, 0, 0}, preCom{0, 0, 0};

    bool dynamic() const { return !desc.kinematic; }
    btTransform objectTransform() const { return rb->getWorldTransform() * toBt(comLocal).inverse(); }
};

struct JointRec {
    JointId id = kNoId;
    JointSpec desc;
    BodyRec* body = nullptr;
    BodyRec* connected = nullptr;
    btTransform frameInBody;       // joint frame in the owning object's frame
    btTransform frameInConnected;  // in the connected object's frame, or the world
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    bool flipHingeSign = false;
};

// Bullet's discrete world with the game's velocity rules hooked into its step.
class GameDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    GameDynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                      btCollisionConfiguration* c, Simulation::Impl& sim)
        : btDiscreteDynamicsWorld(d, b, s, c), sim_(sim) {}

  protected:
    void predictUnconstraintMotion(btScalar dt) override;
    void calculateSimulationIslands() override;
    void integrateTransforms(btScalar dt) override;
    void solveConstraints(btContactSolverInfo& info) override;

  private:
    Simulation::Impl& sim_;
};

// Shapes (Shapes.cpp).
void buildShape(ColliderRec& c, bool onDynamicBody);
bool shapeContainsPoint(const ColliderRec& c, const btTransform& shapeWorld, const btVector3& p);
void appendShapeOutline(const ColliderRec& c, const btTransform& shapeWorld, const Color& color,
                        std::vector<PhysicsDebugLine>& out);

// Mass frame of a set of shapes (MassProperties.cpp): the centre-of-mass frame with principal
// axes and the principal moments per unit mass.
struct MassPart {
    const ShapeMass* mass;
    Pose pose;  // of the shape in the body object's frame
};
void combineMass(const std::vector<MassPart>& parts, Pose& comFrame, Vec3& unitPrincipal);

}  // namespace rf::physics
