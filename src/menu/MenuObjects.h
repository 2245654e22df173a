#pragma once
// Small steps the menu's operations share: showing and hiding optional scene objects, reading
// whether a panel shows, reaching a child by index. A reference the menu content leaves unset
// is skipped, so a menu without (say) the daily panel still runs.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Label.h"

namespace rf::menu {

inline void show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* o = object.get()) o->setActive(visible);
}

inline bool showing(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeSelf();
}

// Entry `index` of a list of scene objects; an entry past the end is a content error.
inline void show(const std::vector<Ref<GameObject>>& list, int index, bool visible) {
    if (GameObject* o = list.at(static_cast<size_t>(index)).get()) o->setActive(visible);
}

inline GameObject* child(GameObject* parent, int index) {
    if (!parent || index < 0 || static_cast<size_t>(index) >= parent->transform().childCount())
        return nullptr;
    return &parent->transform().child(static_cast<size_t>(index)).gameObject();
}

inline void setText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

}  // namespace rf::menu
