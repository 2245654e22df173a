#pragma once
// Small helpers that build the networks' cards and banners out of UI objects in code.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"

namespace rf {
class Label;
class UiImage;
class Button;
}  // namespace rf

namespace rf::ads::ui {

Color hex(unsigned rgb, float alpha = 1.0f);

// A child of `parent` with a UiRect at `preset` ("center", "topLeft", ..., "stretch").
GameObject& rect(GameObject& parent, const std::string& name, const std::string& preset, Vec2 position,
                 Vec2 size);
// A screen-space canvas object under `parent`, drawn above the game's own canvases.
GameObject& canvas(GameObject& parent, const std::string& name, int sortOrder);
UiImage& image(GameObject& object, Color color, const std::string& picture = "", float cornerRadius = -1.0f);
Label& label(GameObject& object, const std::string& text, float fontSize, Color color,
             TextAlign align = TextAlign::MiddleCenter, bool bold = false);
Button& button(GameObject& object);

}  // namespace rf::ads::ui
