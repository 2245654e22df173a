#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace rf {

// White shapes made in code that UI images can name in content ("image": "circle") and tint
// with their colour: "circle", "ring", "roundedRect", "star", "arrowLeft", "arrowRight",
// "arrowUp", "arrowDown" (64 pixels), and the icons of IconShapes.h (256 pixels). The same name
// always returns the same image.
std::shared_ptr<const Image> proceduralImage(const std::string& name);
std::vector<std::string> proceduralImageNames();
// True for a name proceduralImage() knows, without making its image.
bool hasProceduralImage(const std::string& name);
// Adds or replaces a named shape (for game code that draws its own icons).
void registerProceduralImage(const std::string& name, std::function<Image()> make);

}  // namespace rf
