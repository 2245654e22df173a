/*
 * Casts rays against the physics world and lists outline lines for its colliders. A ray is checked
 * and shortened, then Bullet reports candidates to a callback that filters them first by object
 * and then by the exact collider struck. The callback keeps the nearest accepted hit, from which
 * distance, point and normal are worked out.
 */
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "platform/physics/sim/SimulationImpl.h"

namespace rf::physics {

namespace {
// The closest hit on a collider of the mask's layers that does not contain the ray's origin.
struct ClosestHitCallback : btCollisionWorld::RayResultCallback {
    ClosestHitCallback(const Simulation::Impl& sim, const btVector3& from, const btVector3& to, uint32_t mask,
                       bool triggers)
        : sim(sim), from(from), to(to), mask(mask), triggers(triggers) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // A coarse test on the whole object's group bits; the struck collider's own layer is
        // tested in addSingleResult.
        if (!(uint32_t(proxy->m_collisionFilterGroup) & mask)) return false;
        const ObjectTag* tag = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!tag) return false;
        if (!triggers && tag->collider && tag->collider->desc.trigger) return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ObjectTag* tag = tagOf(r.m_collisionObject);
        // For a compound shape this field holds the child's index, which leads to the collider;
        // without shape info -1 is passed.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRec* c = tag ? sim.colliderAt(*tag, child) : nullptr;
        // Returning the old fraction rejects the hit without shortening the ray, so colliders
        // behind it can still be found.
        if (!c || !((mask >> c->desc.layer) & 1u)) return m_closestHitFraction;
        // A collider without its own object in the world is placed through its body's pose.
        const btTransform shapeWorld =
            c->inWorld ? c->object->getWorldTransform() : c->body->objectTransform() * toBt(c->desc.pose);
        if (shapeContainsPoint(*c, shapeWorld, from)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    const Simulation::Impl& sim;
    btVector3 from, to;
    uint32_t mask;
    bool triggers;
    const ColliderRec* hit = nullptr;
    btVector3 normal{0, 0, 0};
};

constexpr float kLongestRay = 1e5f;
}  // namespace

std::optional<RayResult> Simulation::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             uint32_t layerMask, bool hitTriggers) const {
    const float len = glm::length(direction);
    // The negated comparisons also turn away NaN.
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return std::nullopt;
    // An infinite maxDistance would otherwise put the end point at infinity.
    const float distance = std::min(maxDistance, kLongestRay);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / len * distance);
    ClosestHitCallback cb(*impl_, from, to, layerMask, hitTriggers);
    impl_->world->rayTest(from, to, cb);
    if (!cb.hit) return std::nullopt;
    RayResult r;
    r.collider = cb.hit->id;
    // The fraction runs along the shortened ray: 0.25 of 20 units is 5.
    r.distance = cb.m_closestHitFraction * distance;
    r.point = toVec(from.lerp(to, cb.m_closestHitFraction));
    r.normal = toVec(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
    return r;
}

void Simulation::debugLines(std::vector<PhysicsDebugLine>& out) const {
    const Color staticColor{0.6f, 0.6f, 0.6f, 1.0f};
    const Color triggerColor{0.2f, 0.9f, 0.3f, 1.0f};
    const Color dynamicColor{0.3f, 0.6f, 1.0f, 1.0f};
    const Color kinematicColor{1.0f, 0.7f, 0.2f, 1.0f};
    for (const ColliderRec* c : impl_->liveColliders) {
        if (!c->enabled || !c->shape) continue;
        btTransform t;
        if (c->body) {
            // Colliders of a body outside the world are not drawn.
            if (!c->body->inWorld) continue;
            t = c->body->objectTransform() * toBt(c->desc.pose);
        } else {
            t = toBt(c->desc.pose);
        }
        // The order decides: a trigger keeps its colour whatever body it is on.
        const Color& color = c->desc.trigger           ? triggerColor
                             : !c->body                ? staticColor
                             : c->body->desc.kinematic ? kinematicColor
                                                       : dynamicColor;
        appendShapeOutline(*c, t, color, out);
    }
}

}  // namespace rf::physics
