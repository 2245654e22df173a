/*
 * Keeps each object's pose relative to its parent and works out world values on demand by walking
 * up the parent chain, so no world pose is cached. World setters convert into the parent's space
 * and end in the local setters, which bump the stamp. A parent owns its children through shared
 * pointers, while the link upward is a raw pointer, so re-parenting has to change both sides
 * together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace rf {

namespace {
// Bumps the change stamp of a subtree: moving a parent moves every descendant.
void touchTree(Transform& t) {
    t.gameObject();  // keep the reference used
    for (auto& c : t.children()) touchTree(c->transform());
}
}  // namespace

uint64_t Transform::changeStamp() const {
    uint64_t s = stamp_;
    // Adding the ancestors' stamps makes a parent's write visible below without visiting the
    // children: own stamp 3 and parent 5 give 8, and one more write to the parent gives 9.
    for (const GameObject* p = parent_; p; p = p->transform().parent_) s += p->transform().stamp_;
    return s;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(const Quat& q) {
    // Kept at unit length, because the matrix and the rotation products assume a pure rotation.
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
}

Mat4 Transform::localToWorld() const {
    // Applies right to left: scale, rotate, then move. With position (1,0,0), scale 2 and no
    // rotation, the point (1,0,0) lands on (3,0,0).
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1.0f), localScale_);
    if (parent_) return parent_->transform().localToWorld() * m;
    return m;
}
Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->transform().localToWorld() * Vec4(localPosition_, 1.0f));
}
Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return glm::normalize(parent_->transform().rotation() * localRotation_);
}
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // A per-axis product that ignores rotations between levels, so it is only approximate for a
    // rotated child under an unevenly scaled parent.
    for (const GameObject* p = parent_; p; p = p->transform().parent_) s *= p->transform().localScale_;
    return s;
}
void Transform::setPosition(const Vec3& p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    // Needs an invertible parent matrix, so no scale of 0 further up the chain.
    setLocalPosition(Vec3(parent_->transform().worldToLocal() * Vec4(p, 1.0f)));
}
void Transform::setRotation(const Quat& q) {
    if (!parent_) {
        setLocalRotation(q);
        return;
    }
    setLocalRotation(glm::inverse(parent_->transform().rotation()) * q);
}
void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    return Vec3(localToWorld() * Vec4(p, 1.0f));
}
Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.0f));
}

void Transform::rotate(const Vec3& e) {
    setLocalRotation(localRotation_ * math::euler(e));
}
void Transform::translate(const Vec3& v) {
    // The offset is turned but not scaled, so its length is in world units.
    setPosition(position() + rotation() * v);
}
void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 f = target - position();
    // A target this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(f) < 1e-6f) return;
    setRotation(math::lookRotation(f, up));
}

Transform* Transform::parent() const {
    return parent_ ? &parent_->transform() : nullptr;
}
Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = &t->parent_->transform();
    return *t;
}
Transform& Transform::child(size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range on '" +
                                owner_.path() + "'");
    return children_[index]->transform();
}
Transform* Transform::find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string head = nameOrPath.substr(0, slash);
    for (auto& c : children_) {
        if (c->name != head) continue;
        if (slash == std::string::npos) return &c->transform();
        // A failed branch does not end the search: with two children named "a", "a/b" is still
        // found when only the second has a "b".
        if (Transform* t = c->transform().find(nameOrPath.substr(slash + 1))) return t;
    }
    return nullptr;
}
int Transform::siblingIndex() const {
    // Without a parent the engine's roots are searched; without an engine either, the object's own
    // children stand in, which never hold it, so the result is 0.
    const auto& list =
        parent_ ? parent_->transform().children_ : (owner_.engine() ? owner_.engine()->roots() : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}
bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as its own child; setParent relies on that to refuse
    // parenting an object to itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && newParent->isChildOf(*this))
        throw std::invalid_argument("cannot parent an object under its own child");
    // World values depend on the parent link, so they are read before it changes.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = owner_.activeInHierarchy();

    // Holds the object alive: erasing it from the old parent's list could otherwise drop the last
    // owner and destroy this transform midway.
    std::shared_ptr<GameObject> self = std::static_pointer_cast<GameObject>(owner_.shared_from_this());
    Engine* engine = owner_.engine();
    if (parent_) {
        auto& list = parent_->transform().children_;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    } else if (engine) {
        engine->detachRoot(owner_);
    }
    parent_ = newParent ? &newParent->gameObject() : nullptr;
    if (parent_) {
        parent_->transform().children_.push_back(self);
    } else if (engine) {
        engine->attachRoot(self);
    }
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->transform().lossyScale() : Vec3(1);
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5.
        localScale_ = ws / ps;
        setPosition(wp);
        setRotation(wr);
    }
    touch();
    touchTree(*this);
    owner_.refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy() : true);
    // Reported only when the move flipped the effective active state, for example from an active
    // parent to an inactive one.
    if (engine && wasActive != owner_.activeInHierarchy()) engine->objectActivationChanged(owner_, wasActive);
}

}  // namespace rf
