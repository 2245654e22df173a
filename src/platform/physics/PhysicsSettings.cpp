/*
 * Keeps the physics settings shared by the whole process: gravity, layer names and which layer
 * pairs ignore each other. The pairs are stored as one bit mask per layer, and matrixVersion_
 * grows when they change, so a reader can compare versions instead of masks.
 */
#include "platform/physics/PhysicsSettings.h"

#include <cmath>

#include "platform/core/Log.h"

namespace rf {

namespace {
bool validLayer(int layer) {
    return layer >= 0 && layer < PhysicsSettings::kLayerCount;
}
// layerName returns a reference, so its answer for a bad layer must outlive the call.
const std::string kNoName;
}  // namespace

PhysicsSettings& PhysicsSettings::global() {
    static PhysicsSettings settings;
    return settings;
}

PhysicsSettings::PhysicsSettings() {
    reset();
}

void PhysicsSettings::reset() {
    gravity_ = Vec3(0.0f, -9.81f, 0.0f);
    names_ = {};
    names_[0] = "Default";
    names_[2] = "Ignore Raycast";
    ignore_ = {};
    queriesHitTriggers_ = true;
    // Counted up rather than zeroed, so a version remembered from before the reset no longer
    // matches.
    ++matrixVersion_;
}

void PhysicsSettings::setGravity(const Vec3& g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        log::error("physics: gravity must be finite; keeping the current value");
        return;
    }
    gravity_ = g;
}

const std::string& PhysicsSettings::layerName(int layer) const {
    return validLayer(layer) ? names_[layer] : kNoName;
}

void PhysicsSettings::setLayerName(int layer, const std::string& name) {
    if (!validLayer(layer)) {
        log::error("physics: there is no layer " + std::to_string(layer) + " to name '" + name + "'");
        return;
    }
    names_[layer] = name;
}

void PhysicsSettings::setLayerNames(const std::map<int, std::string>& names) {
    for (auto& [layer, name] : names) setLayerName(layer, name);
}

int PhysicsSettings::layerByName(const std::string& name) const {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them. If two layers share a name, the lower index wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

void PhysicsSettings::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        log::error("physics: layer collision between " + std::to_string(a) + " and " + std::to_string(b) +
                   " cannot be changed: layers are 0-31");
        return;
    }
    // Both masks are changed together to keep the matrix symmetric, so comparing one of them is
    // enough to detect a change. Ignoring 3 and 5 sets bit 5 in ignore_[3] and bit 3 in
    // ignore_[5]; repeating the call leaves the version alone.
    const uint32_t before = ignore_[a];
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    if (ignore_[a] != before) ++matrixVersion_;
}

bool PhysicsSettings::isLayerCollisionIgnored(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (ignore_[a] >> b) & 1u;
}

uint32_t PhysicsSettings::ignoredLayers(int layer) const {
    return validLayer(layer) ? ignore_[layer] : 0u;
}

}  // namespace rf
