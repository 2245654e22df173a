#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/GameObject.h"

namespace rf {

// The objects an animation writes to, found by path below the animated object, with the
// value each property had when it was first bound (what the animator returns a property to
// when no state drives it).
class PoseBinder {
  public:
    // Index of the slot for this property of this path; adds it when new.
    int slotFor(const std::string& path, AnimatedProperty property);
    size_t size() const { return slots_.size(); }
    AnimatedProperty property(int slot) const { return slots_[slot].property; }

    // Finds targets not found yet (or gone since). Missing paths are skipped quietly.
    void bind(GameObject& root);
    // Forgets every target; the next bind finds them again and re-reads their rest values.
    void unbind();
    const PropertyValue& rest(int slot) const { return slots_[slot].rest; }
    // Writes the value to the slot's target when it differs from what the target holds.
    void write(int slot, const PropertyValue& value);

  private:
    struct Slot {
        std::string path;
        AnimatedProperty property;
        std::weak_ptr<GameObject> target;
        bool bound = false;
        PropertyValue rest;
    };
    std::vector<Slot> slots_;
    std::map<std::pair<std::string, AnimatedProperty>, int> index_;
};

}  // namespace rf
