// Which pairs of colliders may touch: layers, per-pair ignores, joints, and the rule that
// contacts need a moving body (two static or kinematic solids never report anything).
#include "platform/physics/sim/SimulationImpl.h"

namespace rf::physics {

namespace {
bool isTriggerObject(const ObjectTag& t) {
    return t.collider && t.collider->desc.trigger;
}
bool isDynamic(const ObjectTag& t) {
    return t.body && t.body->dynamic();
}

// Tests an object's own collider, or else each solid of its body. A body without solids gives
// false, so it forms no pairs. The tag must have a body when its collider is null.
template <class Fn>
bool anyCollider(const ObjectTag& t, Fn fn) {
    if (t.collider) return fn(*t.collider);
    for (ColliderRec* c : t.body->solids)
        if (fn(*c)) return true;
    return false;
}
}  // namespace

ColliderRec* Simulation::Impl::colliderAt(const ObjectTag& tag, int childIndex) const {
    if (tag.collider) return tag.collider;
    if (!tag.body || tag.body->solids.empty()) return nullptr;
    const auto& solids = tag.body->solids;
    // A lone solid may be used directly as the body's shape, in which case the index from Bullet
    // is no child position, so it is ignored.
    if (solids.size() == 1) return solids[0];
    return childIndex >= 0 && size_t(childIndex) < solids.size() ? solids[childIndex] : nullptr;
}

bool Simulation::Impl::bodiesLinkedWithoutCollision(const BodyRec* a, const BodyRec* b) const {
    if (!a || !b) return false;
    // Searching the shorter list is enough as long as a joint is listed on both of its bodies.
    const BodyRec* fewer = a->joints.size() <= b->joints.size() ? a : b;
    const BodyRec* other = fewer == a ? b : a;
    for (const JointRec* j : fewer->joints)
        if (!j->desc.enableCollision && (j->body == other || j->connected == other)) return true;
    return false;
}

bool Simulation::Impl::collidersMayTouch(const ColliderRec& a, const ColliderRec& b) const {
    if (settings.isLayerCollisionIgnored(a.desc.layer, b.desc.layer)) return false;
    if (!ignores.empty() && ignores.count(pairKey(a.id, b.id))) return false;
    return true;
}

bool Simulation::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // A quick test on the bits, which for a body are the union over its solids. If solids sit on
    // layers 3 and 5 and just 3 ignores layer 8, the body still passes against layer 8; the
    // collider tests below and in ContactTracker sort out the actual pairs.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const ObjectTag* t0 = tagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const ObjectTag* t1 = tagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!t0 || !t1) return false;
    if (!t0->body && !t1->body) return false;  // static against static
    // Keeps a body's triggers from reporting its own solids.
    if (t0->body && t0->body == t1->body) return false;
    // A trigger on either side lifts the need for a dynamic body, so a kinematic body can still
    // set off a static trigger.
    if (!isTriggerObject(*t0) && !isTriggerObject(*t1) && !isDynamic(*t0) && !isDynamic(*t1)) return false;
    if (bodiesLinkedWithoutCollision(t0->body, t1->body)) return false;
    return anyCollider(*t0, [&](const ColliderRec& a) {
        return anyCollider(*t1, [&](const ColliderRec& b) { return collidersMayTouch(a, b); });
    });
}

// Adds to group and mask without resetting them, so callers start from 0. Layer 3 adds group bit
// 8.
void Simulation::Impl::layerBits(const ColliderRec& c, int& group, int& mask) const {
    group |= int(1u << (c.desc.layer & 31));
    mask |= int(~settings.ignoredLayers(c.desc.layer));
}

void Simulation::Impl::updateFilter(btCollisionObject& obj, int group, int mask) {
    btBroadphaseProxy* proxy = obj.getBroadphaseHandle();
    if (!proxy) return;
    if (proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask) return;
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
}

// Drops the object's pairs and finds them again under the current rules (existing contact
// points would otherwise keep being solved).
void Simulation::Impl::refilter(btCollisionObject* obj) {
    // The refresh recreates the proxy with the filter bits it holds, so updateFilter has to run
    // first.
    if (obj && obj->getBroadphaseHandle()) world->refreshBroadphaseProxy(obj);
}

void Simulation::Impl::refilterOwner(ColliderRec& c) {
    if (c.object && c.inWorld) {
        int group = 0, mask = 0;
        layerBits(c, group, mask);
        updateFilter(*c.object, group, mask);
        refilter(c.object.get());
    } else if (c.body && c.body->inWorld && !c.desc.trigger) {
        BodyRec& b = *c.body;
        // Rebuilt from all solids, because a bit one solid no longer needs may still be needed by
        // another. The refilter that follows runs even when the bits stay the same, since a
        // per-pair ignore does not show in them.
        b.group = b.mask = 0;
        for (ColliderRec* s : b.solids) layerBits(*s, b.group, b.mask);
        updateFilter(*b.rb, b.group, b.mask);
        refilter(b.rb.get());
    }
}

void Simulation::Impl::applyLayerMatrix() {
    if (appliedMatrixVersion == settings.matrixVersion()) return;
    appliedMatrixVersion = settings.matrixVersion();
    uint32_t changedLayers = 0;
    for (int l = 0; l < 32; ++l) {
        const uint32_t row = settings.ignoredLayers(l);
        // Collects the layers whose row differs from the last one applied, so objects on other
        // layers keep their pairs and contact points.
        if (row != appliedMatrix[l]) changedLayers |= 1u << l;
        appliedMatrix[l] = row;
    }
    if (!changedLayers) return;
    for (BodyRec* b : liveBodies) {
        if (!b->inWorld) continue;
        bool affected = false;
        for (ColliderRec* s : b->solids) affected |= ((changedLayers >> s->desc.layer) & 1u) != 0;
        // One call with any solid refilters the whole body, so the first one stands for all.
        if (affected && !b->solids.empty()) refilterOwner(*b->solids.front());
    }
    // Covers static colliders and body triggers, which have their own objects; solids on bodies
    // were handled in the loop above.
    for (ColliderRec* c : liveColliders)
        if (c->object && c->inWorld && ((changedLayers >> c->desc.layer) & 1u)) refilterOwner(*c);
}

}  // namespace rf::physics
