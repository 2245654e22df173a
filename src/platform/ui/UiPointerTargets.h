#pragma once
#include "platform/core/GameObject.h"

namespace rf {

// How the UI system picks what a pointer acts on (shared by its pointer and focus code).

// The object takes pointers (images and raw images with raycastTarget, buttons, scroll views,
// labels with raycastTarget).
bool takesPointers(const GameObject& object);
// The nearest object at or above a hit object with a button or a slider, or nullptr.
GameObject* pressHandlerOf(GameObject* hit);
// The nearest object at or above `from` with a scroll view that clips its content, or nullptr.
GameObject* clippingScrollViewOf(GameObject* from);

}  // namespace rf
