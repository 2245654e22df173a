/*
 * Keeps a growing list of path-and-property slots, ties each to an object at or below a root, and
 * passes single property values through it. An index from slotFor is what write and rest take, and
 * write does nothing until bind has found the slot's target. Targets are held weakly, so the
 * binder keeps no object alive.
 */
#include "platform/animation/PoseBinder.h"

namespace rf {
namespace {
PropertyValue readValue(const GameObject& o, AnimatedProperty property) {
    PropertyValue v;
    const Transform& t = o.transform();
    switch (property) {
        case AnimatedProperty::Position:
            v.vector = t.localPosition();
            break;
        case AnimatedProperty::Rotation:
            v.rotation = t.localRotation();
            break;
        case AnimatedProperty::Scale:
            v.vector = t.localScale();
            break;
        case AnimatedProperty::Active:
            v.active = o.activeSelf();
            break;
    }
    return v;
}
}  // namespace

int PoseBinder::slotFor(const std::string& path, AnimatedProperty property) {
    auto key = std::make_pair(path, property);
    if (auto it = index_.find(key); it != index_.end()) return it->second;
    // Slots are appended and not removed, so an index handed out earlier stays valid, even across
    // unbind.
    const int slot = static_cast<int>(slots_.size());
    slots_.push_back({path, property, {}, false, {}});
    index_.emplace(std::move(key), slot);
    return slot;
}

void PoseBinder::bind(GameObject& root) {
    for (Slot& s : slots_) {
        auto target = s.target.lock();
        // An object can be marked destroyed while something still holds it, so a live pointer
        // alone does not count.
        if (target && !target->isDestroyed()) continue;
        GameObject* found = nullptr;
        if (s.path.empty()) {
            found = &root;
        } else if (Transform* t = root.transform().find(s.path)) {
            found = &t->gameObject();
        }
        if (!found) continue;
        s.target = std::static_pointer_cast<GameObject>(found->shared_from_this());
        // A slot whose target is gone stays bound, so a replacement object keeps the first rest
        // value; unbind is what allows a fresh read.
        if (!s.bound) s.rest = readValue(*found, s.property);
        s.bound = true;
    }
}

void PoseBinder::unbind() {
    for (Slot& s : slots_) {
        s.target.reset();
        s.bound = false;
    }
}

void PoseBinder::write(int slot, const PropertyValue& value) {
    Slot& s = slots_[slot];
    auto target = s.target.lock();
    if (!target || target->isDestroyed()) return;
    Transform& t = target->transform();
    switch (s.property) {
        case AnimatedProperty::Position:
            if (t.localPosition() != value.vector) t.setLocalPosition(value.vector);
            break;
        case AnimatedProperty::Rotation:
            if (t.localRotation() != value.rotation) t.setLocalRotation(value.rotation);
            break;
        case AnimatedProperty::Scale:
            if (t.localScale() != value.vector) t.setLocalScale(value.vector);
            break;
        case AnimatedProperty::Active:
            if (target->activeSelf() != value.active) target->setActive(value.active);
            break;
    }
}

}  // namespace rf
