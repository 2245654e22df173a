/*
 * Forwards creation and lookups to the current engine, and keeps an object's activation, component
 * list and cached component lookups in step. An object's own flag and the state of its parents
 * combine into activeInHierarchy_, which stays false without an engine and decides which
 * components the tree walk reaches. attach gives a component its owner and type, and drops the
 * lookup cache before the engine is told, so a lookup made from there sees the new component.
 */
#include "platform/core/GameObject.h"

#include <stdexcept>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace rf {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::create(const std::string& name) {
    return Engine::current().createObject(name);
}
GameObject* GameObject::find(const std::string& nameOrPath) {
    return Engine::current().find(nameOrPath);
}
GameObject* GameObject::findWithTag(const std::string& tag) {
    return Engine::current().findWithTag(tag);
}
std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
    return Engine::current().findAllWithTag(tag);
}

bool GameObject::isGone(const Component* c) {
    return c->isDestroyed();
}
bool GameObject::isLive(const Component* c) {
    return c->enabled() && !c->isDestroyed() && !c->isMarkedForDestruction();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Without an engine just the flag is kept, since activeInHierarchy_ would be false either way.
    if (!engine_) return;
    bool was = activeInHierarchy_;
    refreshActiveInHierarchy(parentObject() ? parentObject()->activeInHierarchy_ : true);
    // Under an inactive parent the flag can flip with no effective change, and then the engine is
    // not told.
    if (was != activeInHierarchy_) engine_->objectActivationChanged(*this, was);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = engine_ != nullptr && parentActive && activeSelf_;
    for (auto& c : transform_.children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

std::string GameObject::path() const {
    // Built once from the root down: prepending each parent cost a string per level.
    std::vector<const GameObject*> chain;
    // One separator is counted per name, so "A/B" reserves 4 characters for a string of 3.
    size_t length = 0;
    for (const GameObject* o = this; o; o = o->parentObject()) {
        chain.push_back(o);
        length += o->name.size() + 1;
    }
    std::string p;
    p.reserve(length);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) p += '/';
        p += (*it)->name;
    }
    return p;
}

void GameObject::attach(std::shared_ptr<Component> component) {
    if (!component) return;
    if (component->owner_)
        throw std::logic_error("component is already attached to '" + component->owner_->path() + "'");
    component->owner_ = this;
    if (!component->type_)
        component->type_ = TypeRegistry::global().find(std::type_index(typeid(*component)));
    components_.push_back(component);
    componentsChanged();
    if (engine_) engine_->componentAttached(*component);
}

void GameObject::visitComponents(bool includeInactive, const std::function<void(Component&)>& fn) const {
    // Skips the whole subtree, since no child can be active below an inactive parent. Objects
    // outside an engine are never active, so they are searched regardless.
    if (!includeInactive && !activeInHierarchy_ && engine_) return;
    for (auto& c : components_)
        if (!isGone(c.get())) fn(*c);
    for (auto& child : transform_.children_) child->visitComponents(includeInactive, fn);
}

}  // namespace rf
