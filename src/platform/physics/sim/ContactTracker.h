#pragma once
#include <compare>
#include <vector>

#include "platform/physics/sim/Simulation.h"

namespace rf::physics {

// Turns the touching collider pairs of each step into enter / stay / exit events.
class ContactTracker {
  public:
    // Reads the contact manifolds left by the step that just ran.
    void update(const Simulation::Impl& sim);
    // The collider left the world: its pairs end without an exit event.
    void forget(ColliderId id);
    void clear();

    const std::vector<ContactEvent>& events() const { return events_; }
    const std::vector<ContactSample>& samples() const { return samples_; }

  private:
    struct Key {
        ContactKind kind;
        ColliderId first, second;
        auto operator<=>(const Key&) const = default;
    };
    struct Touch {
        Key key;
        ContactSample sample;
        Vec3 relativeVelocity;
        bool hasSample;
        bool resting;    // both sides asleep or static: the pair lasts but reports nothing
        uint32_t order;  // manifold order, to keep equal keys as found
    };
    void emit(const Key& key, ContactPhase phase, const Touch* begin, const Touch* end);

    std::vector<Touch> touches_;
    std::vector<Key> previous_, current_;
    std::vector<ContactEvent> events_;
    std::vector<ContactSample> samples_;
};

}  // namespace rf::physics
