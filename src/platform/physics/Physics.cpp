/*
 * Forwards static calls from game code to the object that holds the state. Gravity, layer names
 * and layer pairs go to the global PhysicsSettings, which engines share; raycasts, ignored
 * collider pairs and island solving go to the world of the current engine. Nothing is kept here
 * between calls.
 */
#include "platform/physics/Physics.h"

namespace rf {

namespace {
// Looked up afresh on each call, so a change of current engine takes effect at once.
PhysicsWorld& currentWorld() {
    return PhysicsWorld::of(Engine::current());
}
}  // namespace

int LayerMask::nameToLayer(const std::string& name) {
    return PhysicsSettings::global().layerByName(name);
}
std::string LayerMask::layerToName(int layer) {
    return PhysicsSettings::global().layerName(layer);
}
// Unknown names are skipped without an error, and an empty list gives 0. With the names set by
// PhysicsSettings::reset, {"Default", "Ignore Raycast"} gives bits 0 and 2, so the mask is 5.
uint32_t LayerMask::getMask(std::initializer_list<std::string> names) {
    uint32_t mask = 0;
    for (const std::string& n : names)
        if (int layer = nameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

Vec3 Physics::gravity() {
    return PhysicsSettings::global().gravity();
}
void Physics::setGravity(const Vec3& g) {
    PhysicsSettings::global().setGravity(g);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return currentWorld().raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}
bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return currentWorld().raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}
bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return currentWorld().raycast(ray.origin, ray.direction, &hit, maxDistance, layerMask, triggers);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    currentWorld().ignoreCollision(a, b, ignore);
}
bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
    return currentWorld().isCollisionIgnored(a, b);
}
void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    PhysicsSettings::global().ignoreLayerCollision(a, b, ignore);
}
bool Physics::getIgnoreLayerCollision(int a, int b) {
    return PhysicsSettings::global().isLayerCollisionIgnored(a, b);
}

void Physics::setIslandsSolvedApart(bool apart) {
    currentWorld().setIslandsSolvedApart(apart);
}

}  // namespace rf
