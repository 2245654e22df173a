#include "ghost/GhostRider.h"

#include <algorithm>
#include <cmath>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "ghost/RigBodies.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace rf::ghost {

namespace {
constexpr float kGhostOpacity = 0.38f;

// A pale, see-through copy of a material: the ghost reads as the bike without hiding the course.
std::shared_ptr<Material> ghostMaterial(const Material* original, float opacity) {
    // Works on a clone, so the changes below do not reach the bike's own material.
    auto m = original ? original->clone() : Material::make(Color{1, 1, 1, 1});
    m->shading = Material::Shading::Transparent;
    const Color tint{0.70f, 0.86f, 1.0f, 1.0f};
    // Mixes 45% of the original with 55% of the tint, so the parts keep a hint of their colours: a
    // red of 1.0 becomes 0.835 and a red of 0 becomes 0.385.
    m->color = Color{0.45f * m->color.r + 0.55f * tint.r, 0.45f * m->color.g + 0.55f * tint.g,
                     0.45f * m->color.b + 0.55f * tint.b, opacity};
    m->emission = Color{0.10f, 0.14f, 0.20f, 1.0f};
    return m;
}

// The body of `bodies` whose object carries `object`, or -1.
int owningBody(GameObject& object, const std::vector<Rigidbody*>& bodies) {
    // Climbs from the object itself towards the root, so with nested bodies the nearest one wins.
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (size_t i = 0; i < bodies.size(); ++i)
            if (&bodies[i]->gameObject() == &t->gameObject()) return static_cast<int>(i);
    return -1;
}
}  // namespace

GhostRider::GhostRider(GameObject& rig, PoseTrack track, Look look) : track_(std::move(track)) {
    Engine& engine = Engine::current();
    auto root = engine.createObject("Ghost Rider", nullptr);
    root_ = root;
    const std::vector<Rigidbody*> bodies = rigBodies(rig);
    // Part i, rig body i and track body i must mean the same body, so rigBodies has to give the
    // order the track was recorded in. The shorter of the two lists sets how many parts there are.
    for (size_t i = 0; i < bodies.size() && static_cast<int>(i) < track_.bodies(); ++i) {
        auto part = engine.createObject("Ghost " + bodies[i]->gameObject().name, &root->transform());
        part->transform().setPositionAndRotation(bodies[i]->transform().position(),
                                                 bodies[i]->transform().rotation());
        parts_.push_back(part);
    }
    for (MeshRenderer* renderer : rig.getComponentsInChildren<MeshRenderer>(false)) {
        const int body = owningBody(renderer->gameObject(), bodies);
        // Leaves out meshes that no body carries, those whose body has no part, and renderers
        // without a mesh.
        if (body < 0 || body >= static_cast<int>(parts_.size()) || !renderer->mesh()) continue;
        // The mesh's placement as seen from its body. It folds all parents between the two into
        // one step, since the copy hangs directly under the part. With no rotation or scaling, a
        // body at x = 2 and a mesh at x = 3 give a local x of 1.
        const Mat4 local = glm::inverse(bodies[body]->transform().localToWorld()) *
                           renderer->gameObject().transform().localToWorld();
        Vec3 scale, position, skew;
        Quat rotation;
        glm::vec4 perspective;
        // Only scale, rotation and position are carried over; skew and perspective are dropped.
        glm::decompose(local, scale, rotation, position, skew, perspective);
        auto copy = engine.createObject("Ghost " + renderer->gameObject().name, &parts_[body]->transform());
        copy->transform().setLocalPosition(position);
        copy->transform().setLocalRotation(rotation);
        copy->transform().setLocalScale(scale);
        MeshRenderer& shown = copy->addComponent<MeshRenderer>();
        shown.setMesh(renderer->mesh());
        if (look == Look::Solid) {
            // A solid copy uses the rig's own material objects, not clones, so a change to one
            // shows on both.
            shown.setSharedMaterials(renderer->sharedMaterials());
            continue;
        }
        std::vector<std::shared_ptr<Material>> materials;
        for (size_t slot = 0; slot < std::max<size_t>(1, renderer->sharedMaterials().size()); ++slot)
            materials.push_back(ghostMaterial(renderer->sharedMaterial(slot).get(), kGhostOpacity));
        shown.setSharedMaterials(std::move(materials));
    }
    // Moves the parts from the rig's present pose to the start of the track.
    showStep(0);
}

GhostRider::~GhostRider() {
    // Gone with its scene already, or its engine is being taken down.
    if (GameObject* root = root_.get(); root && Engine::currentOrNull()) rf::destroy(*root);
}

void GhostRider::showStep(double step) {
    if (track_.empty()) return;
    // Step 12.25 blends a quarter of the way from step 12 to step 13. Past the end, at() clamps
    // both steps to the last one, so the blend stays on the final pose.
    const int whole = static_cast<int>(std::floor(step));
    const float t = static_cast<float>(step - whole);
    for (size_t i = 0; i < parts_.size(); ++i) {
        GameObject* part = parts_[i].get();
        if (!part) continue;
        const BodyPose& a = track_.at(whole, static_cast<int>(i));
        const BodyPose& b = track_.at(whole + 1, static_cast<int>(i));
        part->transform().setPositionAndRotation(glm::mix(a.position, b.position, t),
                                                 glm::slerp(a.rotation, b.rotation, t));
    }
}

void GhostRider::setShown(bool shown) {
    if (GameObject* root = root_.get()) root->setActive(shown);
}

bool GhostRider::shown() const {
    GameObject* root = root_.get();
    return root && root->activeSelf();
}

GameObject* GhostRider::body() const {
    return parts_.empty() ? nullptr : parts_.front().get();
}

}  // namespace rf::ghost
