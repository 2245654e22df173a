/*
 * Compares the collider pairs touching after a step with those of the step before and records the
 * changes as events. update() flattens the manifolds into touches, sorts them by pair, and walks
 * them alongside previous_ in a merge; emit() writes each event with its points as a range in
 * samples_. previous_ carries over between steps, so a second update() for the same step would
 * turn an enter into a stay.
 */
#include "platform/physics/sim/ContactTracker.h"

#include <algorithm>

#include "platform/physics/sim/SimulationImpl.h"

namespace rf::physics {

namespace {
// Solid contacts count from 1 cm apart (manifolds keep points a little beyond touching);
// trigger overlaps only when the shapes really meet.
constexpr btScalar kSolidSlop = 0.01f;

// Uses the velocities saved before the solve, since the solver has already changed the current
// ones by the time contacts are read. Colliders without a body in the world count as still. A spin
// of (0, 0, 2) gives a point 1 m along +x a velocity of (0, 2, 0).
btVector3 velocityAt(const ColliderRec& c, const btVector3& p) {
    if (!c.body || !c.body->inWorld) return btVector3(0, 0, 0);
    const BodyRec& b = *c.body;
    return b.preVelocity + b.preAngular.cross(p - b.preCom);
}
}  // namespace

void ContactTracker::update(const Simulation::Impl& sim) {
    touches_.clear();
    btDispatcher* dispatcher = sim.world->getDispatcher();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
        const int points = man->getNumContacts();
        if (points == 0) continue;
        const ObjectTag* t0 = tagOf(man->getBody0());
        const ObjectTag* t1 = tagOf(man->getBody1());
        if (!t0 || !t1) continue;
        const bool resting = !man->getBody0()->isActive() && !man->getBody1()->isActive();
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& p = man->getContactPoint(i);
            // Resolved per point, because one manifold between two compound bodies can hold points
            // of several collider pairs.
            const ColliderRec* c0 = sim.colliderAt(*t0, p.m_index0);
            const ColliderRec* c1 = sim.colliderAt(*t1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->desc.trigger || c1->desc.trigger;
            // Distance is negative when shapes overlap. At 0.005 apart a solid pair counts as
            // touching and a trigger pair does not.
            if (p.getDistance() > (trigger ? btScalar(0) : kSolidSlop)) continue;
            if (!sim.collidersMayTouch(*c0, *c1)) continue;

            // The lower id goes first, so a pair has the same key whichever way round Bullet
            // stores it. The normal flips along with it and points from second toward first.
            const bool swap = c0->id > c1->id;
            const ColliderRec* first = swap ? c1 : c0;
            const ColliderRec* second = swap ? c0 : c1;
            Touch t;
            t.key = {trigger ? ContactKind::Trigger : ContactKind::Collision, first->id, second->id};
            const btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
            t.sample.point = toVec(at);
            // The manifold normal points from body 1 toward body 0.
            t.sample.normal = toVec(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            t.sample.separation = p.getDistance();
            t.sample.impulse = p.getAppliedImpulse();
            t.relativeVelocity = toVec(velocityAt(*second, at) - velocityAt(*first, at));
            t.hasSample = !trigger;
            t.resting = resting;
            t.order = static_cast<uint32_t>(touches_.size());
            touches_.push_back(t);
        }
    }
    // Groups all points of a pair and gives the key order the merge needs. The order field breaks
    // ties because std::sort is not stable.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) {
        return a.key < b.key || (a.key == b.key && a.order < b.order);
    });

    current_.clear();
    events_.clear();
    samples_.clear();
    size_t prev = 0;
    size_t i = 0;
    // With keys A < B < C, previous A, C and touches B, C give exit A, enter B, stay C.
    while (i < touches_.size() || prev < previous_.size()) {
        if (i < touches_.size()) {
            size_t end = i;
            while (end < touches_.size() && touches_[end].key == touches_[i].key) ++end;
            const Key key = touches_[i].key;
            while (prev < previous_.size() && previous_[prev] < key)
                emit(previous_[prev++], ContactPhase::Exit, nullptr, nullptr);
            const bool was = prev < previous_.size() && previous_[prev] == key;
            if (was) ++prev;
            // A resting pair sends no stay but is still kept in current_, so waking up continues
            // it with a stay instead of a second enter.
            if (!was || !touches_[i].resting)
                emit(key, was ? ContactPhase::Stay : ContactPhase::Enter, &touches_[i], &touches_[0] + end);
            current_.push_back(key);
            i = end;
        } else {
            emit(previous_[prev++], ContactPhase::Exit, nullptr, nullptr);
        }
    }
    previous_.swap(current_);
}

void ContactTracker::emit(const Key& key, ContactPhase phase, const Touch* begin, const Touch* end) {
    ContactEvent e;
    e.kind = key.kind;
    e.phase = phase;
    e.first = key.first;
    e.second = key.second;
    // Stored as an index, since samples_ may reallocate while it grows.
    e.sampleBegin = static_cast<uint32_t>(samples_.size());
    if (begin) {
        Vec3 rel(0.0f);
        for (const Touch* t = begin; t != end; ++t) {
            rel += t->relativeVelocity;
            if (t->hasSample) samples_.push_back(t->sample);
        }
        // Averages over every point, trigger points included, although those add no samples.
        e.relativeVelocity = rel / float(end - begin);
    }
    e.sampleCount = static_cast<uint32_t>(samples_.size()) - e.sampleBegin;
    events_.push_back(e);
}

void ContactTracker::forget(ColliderId id) {
    // Removing keeps the remaining keys sorted, as the merge requires. If the collider touches
    // again later, the pair starts with an enter.
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                   [id](const Key& k) { return k.first == id || k.second == id; }),
                    previous_.end());
}

void ContactTracker::clear() {
    previous_.clear();
    events_.clear();
    samples_.clear();
}

}  // namespace rf::physics
