#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace rf {

// The shapes particles are drawn with, by the name content gives in "sprite". Built in: "soft",
// "dot", "streak" and "star"; the game adds its own at start-up, before the renderer starts.
class ParticleSprites {
  public:
    // Paints the sprite into a square of `size` pixels: shape in alpha, shading in colour.
    using Painter = std::function<Image(int size)>;

    static ParticleSprites& global();
    // A new painter for a known name keeps its place.
    void define(const std::string& name, Painter painter);
    // The sprite's place in the renderer's sprite strip, or -1 for an unknown name.
    int find(const std::string& name) const;
    size_t count() const { return sprites_.size(); }
    Image paint(size_t index, int size) const;

  private:
    ParticleSprites();
    std::vector<std::pair<std::string, Painter>> sprites_;
};

}  // namespace rf
