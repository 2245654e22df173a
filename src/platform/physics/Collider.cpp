/*
 * Holds the settings of the box, sphere, capsule and mesh colliders and keeps the physics world
 * informed of them. Setters correct or refuse bad values, store the result and then notify the
 * world through world_; while that is null the value is just stored. shapeSpec turns the stored
 * settings and the object's scale into the description of the shape to simulate. Each describe
 * function exposes the same settings to content, on top of the trigger and material fields shared
 * by all four.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/sim/SimTypes.h"

namespace rf {

namespace {
// Negative, NaN and infinite sizes are logged and become 0, so -2 gives 0; 0 itself is accepted.
float checkedSize(float v, const char* what) {
    if (std::isfinite(v) && v >= 0.0f) return v;
    log::error(std::string("physics: collider ") + what + " must be a number >= 0; using 0");
    return 0.0f;
}
Vec3 checkedSize(const Vec3& v) {
    return Vec3(checkedSize(v.x, "size"), checkedSize(v.y, "size"), checkedSize(v.z, "size"));
}
// One test covers all three components, since a NaN or an infinity in any of them makes the sum
// non-finite. The whole centre then falls back to the origin, without a log entry.
Vec3 checkedCenter(const Vec3& v) {
    return std::isfinite(v.x + v.y + v.z) ? v : Vec3(0.0f);
}
// A mirrored object has a negative scale, but a shape's size must stay positive.
Vec3 absScale(const Vec3& s) {
    return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

// Fields shared by every collider type, through the public accessors.
template <class T>
void describeCollider(TypeBuilder<T>& t) {
    // The casts turn pointers to Collider members into pointers to members of T, the form a
    // TypeBuilder<T> works with.
    t.property("isTrigger", static_cast<bool (T::*)() const>(&Collider::isTrigger),
               static_cast<void (T::*)(bool)>(&Collider::setIsTrigger));
    t.property("material", static_cast<const PhysicMaterial& (T::*)() const>(&Collider::material),
               static_cast<void (T::*)(const PhysicMaterial&)>(&Collider::setMaterial));
}

// Reads a mesh from content, with null meaning no mesh. Whatever doesn't fit throws, so a returned
// mesh has whole triangles and no index outside its vertices. Two empty lists pass and give an
// empty mesh.
std::shared_ptr<const PhysicsMesh> readMesh(const nlohmann::json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || !j.contains("vertices") || !j.contains("triangles"))
        throw std::invalid_argument("expected {\"vertices\": [[x, y, z], …], \"triangles\": [i, j, k, …]}");
    auto mesh = std::make_shared<PhysicsMesh>();
    const auto& vs = j["vertices"];
    const auto& ts = j["triangles"];
    if (!vs.is_array() || !ts.is_array()) throw std::invalid_argument("vertices and triangles must be lists");
    for (const auto& v : vs) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw std::invalid_argument("each vertex must be [x, y, z]");
        mesh->vertices.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    // Comes after the vertices because each index is checked against their count: with 4 vertices
    // 0 to 3 are accepted and 4 is refused. Testing as long long catches negatives before the
    // conversion to uint32_t.
    for (const auto& i : ts) {
        if (!i.is_number_integer() || i.get<long long>() < 0 ||
            i.get<long long>() >= (long long)mesh->vertices.size())
            throw std::invalid_argument("each triangle index must name a vertex");
        mesh->indices.push_back(i.get<uint32_t>());
    }
    if (mesh->indices.size() % 3 != 0) throw std::invalid_argument("triangles need three indices each");
    return mesh;
}
}  // namespace

Collider::~Collider() = default;

// A collider without an owner, or whose object has no engine, doesn't join a world.
void Collider::OnEnable() {
    if (hasOwner() && gameObject().engine()) PhysicsWorld::of(*gameObject().engine()).colliderEnabled(*this);
}
void Collider::OnDisable() {
    if (world_) world_->colliderDisabled(*this);
}
void Collider::OnDestroy() {
    if (world_) world_->colliderDestroyed(*this);
}

void Collider::setIsTrigger(bool trigger) {
    // Setting the same value again doesn't bother the world.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (world_) world_->colliderTriggerChanged(*this);
}
// Unlike the trigger flag, the material isn't compared first, so each call notifies the world.
void Collider::setMaterial(const PhysicMaterial& material) {
    material_ = material;
    if (world_) world_->colliderMaterialChanged(*this);
}
Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? world_->attachedBody(*this) : nullptr;
}
// Common last step of the shape setters. They call it after storing the new value, so that
// shapeSpec already gives the new shape when the world asks.
void Collider::shapeChanged() {
    if (world_) world_->colliderShapeChanged(*this);
}

// --- box -------------------------------------------------------------------------------------

void BoxCollider::setSize(Vec3 size) {
    // Each component is checked by itself: (1, -2, 3) becomes (1, 0, 3).
    size_ = checkedSize(size);
    shapeChanged();
}
void BoxCollider::setCenter(Vec3 center) {
    center_ = checkedCenter(center);
    shapeChanged();
}
// Scales each axis on its own: size (1, 2, 1) at scale (-2, 1, 3) gives (2, 2, 3). The centre is
// not part of the spec, here or in the other shapes.
physics::ShapeSpec BoxCollider::shapeSpec(const Vec3& scale) const {
    physics::ShapeSpec s;
    s.kind = physics::ShapeKind::Box;
    s.size = size_ * absScale(scale);
    return s;
}
void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCollider(t);
    t.property("size", &BoxCollider::size, &BoxCollider::setSize)
        .property("center", &BoxCollider::center, &BoxCollider::setCenter);
}

// --- sphere ----------------------------------------------------------------------------------

void SphereCollider::setRadius(float radius) {
    radius_ = checkedSize(radius, "radius");
    shapeChanged();
}
void SphereCollider::setCenter(Vec3 center) {
    center_ = checkedCenter(center);
    shapeChanged();
}
physics::ShapeSpec SphereCollider::shapeSpec(const Vec3& scale) const {
    const Vec3 a = absScale(scale);
    physics::ShapeSpec s;
    s.kind = physics::ShapeKind::Sphere;
    // A sphere can't be stretched, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
    // gives 1.5.
    s.radius = radius_ * std::max({a.x, a.y, a.z});
    return s;
}
void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describeCollider(t);
    t.property("radius", &SphereCollider::radius, &SphereCollider::setRadius)
        .property("center", &SphereCollider::center, &SphereCollider::setCenter);
}

// --- capsule ---------------------------------------------------------------------------------

void CapsuleCollider::setRadius(float radius) {
    radius_ = checkedSize(radius, "radius");
    shapeChanged();
}
void CapsuleCollider::setHeight(float height) {
    height_ = checkedSize(height, "height");
    shapeChanged();
}
void CapsuleCollider::setDirection(int axis) {
    // A bad axis keeps the old direction, whereas a bad size is replaced by 0. shapeSpec uses the
    // value as an index, so it must stay within 0 to 2.
    if (axis < 0 || axis > 2) {
        log::error("physics: capsule direction must be 0, 1 or 2");
        return;
    }
    direction_ = axis;
    shapeChanged();
}
void CapsuleCollider::setCenter(Vec3 center) {
    center_ = checkedCenter(center);
    shapeChanged();
}
physics::ShapeSpec CapsuleCollider::shapeSpec(const Vec3& scale) const {
    const Vec3 a = absScale(scale);
    // The two axes across the capsule: direction 1 (y) gives u = 2 and v = 0.
    const int u = (direction_ + 1) % 3, v = (direction_ + 2) % 3;
    physics::ShapeSpec s;
    s.kind = physics::ShapeKind::Capsule;
    s.axis = direction_;
    // The radius takes the larger scale across the capsule to keep it round, the height the scale
    // along it. Radius 0.5 and height 2 along y at scale (2, 3, 1) become radius 1 and height 6.
    s.radius = radius_ * std::max(a[u], a[v]);
    s.height = height_ * a[direction_];
    return s;
}
void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    // Radius, height and center from content pass the same checks as calls from code, as they go
    // through the setters. The direction is parsed by readAxis.
    t.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
        .fieldWith("direction", &CapsuleCollider::direction_, "axis",
                   [](const nlohmann::json& j, int& v, FieldContext&) { v = physics_content::readAxis(j); });
}

// --- mesh ------------------------------------------------------------------------------------

void MeshCollider::setMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    // The mesh is shared and read-only, so several colliders can use one copy. Null is accepted
    // and means no mesh.
    mesh_ = std::move(mesh);
    shapeChanged();
}
void MeshCollider::setConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    shapeChanged();
}
physics::ShapeSpec MeshCollider::shapeSpec(const Vec3& scale) const {
    physics::ShapeSpec s;
    s.kind = convex_ ? physics::ShapeKind::ConvexMesh : physics::ShapeKind::TriangleMesh;
    s.mesh = mesh_;
    // The scale keeps its sign, unlike in the other shapes, because mirroring changes a mesh. It
    // travels beside the vertices instead of being applied to them, so colliders of different
    // scale can share a mesh.
    s.meshScale = scale;
    return s;
}
void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    describeCollider(t);
    t.property("convex", &MeshCollider::convex, &MeshCollider::setConvex)
        .fieldWith("mesh", &MeshCollider::mesh_, "mesh",
                   [](const nlohmann::json& j, std::shared_ptr<const PhysicsMesh>& v, FieldContext&) {
                       v = readMesh(j);
                   });
}

}  // namespace rf
