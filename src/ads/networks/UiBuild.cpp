/*
 * Builds UI objects from code in two stages. The functions rect and canvas create a named child
 * under a parent and return it, then image, label and button each attach one component to an
 * object the caller passes in. The returned references own nothing, and they outlive the local
 * handle only because the engine keeps the object.
 */
#include "ads/networks/UiBuild.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace rf::ads::ui {

// Reads rgb as 0xRRGGBB and divides each byte by 255: 0xFF8000 gives red 1.0, green 128/255 (about
// 0.502) and blue 0. Bits above the low 24 are masked off, so opacity comes from alpha alone.
Color hex(unsigned rgb, float alpha) {
    return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

GameObject& rect(GameObject& parent, const std::string& name, const std::string& preset, Vec2 position,
                 Vec2 size) {
    auto object = Engine::current().createObject(name, &parent.transform());
    UiRect& r = object->addComponent<UiRect>();
    r.setAnchorPreset(preset);
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return *object;
}

GameObject& canvas(GameObject& parent, const std::string& name, int sortOrder) {
    auto object = Engine::current().createObject(name, &parent.transform());
    Canvas& c = object->addComponent<Canvas>();
    c.sortOrder = sortOrder;
    return *object;
}

UiImage& image(GameObject& object, Color color, const std::string& picture, float cornerRadius) {
    UiImage& i = object.addComponent<UiImage>();
    i.color = color;
    i.cornerRadius = cornerRadius;
    if (!picture.empty()) i.setImageName(picture);
    return i;
}

Label& label(GameObject& object, const std::string& text, float fontSize, Color color, TextAlign align,
             bool bold) {
    Label& l = object.addComponent<Label>();
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    l.alignment = align;
    l.bold = bold;
    l.wrap = false;
    return l;
}

Button& button(GameObject& object) {
    return object.addComponent<Button>();
}

}  // namespace rf::ads::ui
