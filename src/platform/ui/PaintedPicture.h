#pragma once
// Pictures drawn in code with signed distances (pixels, negative inside): each shape covers the
// pixels inside it with a one-pixel soft edge, over what was drawn before. Promotion cards, the
// fail panel's promotion slots and the built-in icons are drawn with these.
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace rf::paint {

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t);

using Distance = std::function<float(Vec2)>;
using Colour = std::function<Rgb(Vec2)>;

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Distance& distance, const Colour& colour);
    void fill(const Distance& distance, Rgb colour);

    // The picture; pixels nothing covered are transparent, and so is everything outside `mask`
    // when one is given.
    Image finish(const Distance& mask = nullptr) const;

  private:
    int width_, height_;
    std::vector<Rgb> px_;
    std::vector<float> alpha_;
};

// Shapes.
float everywhere(Vec2 p);
float circle(Vec2 p, Vec2 centre, float radius);
float ellipse(Vec2 p, Vec2 centre, Vec2 radii);
// A thick line from a to b with round ends.
float stroke(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
float polygon(Vec2 p, const std::vector<Vec2>& points);

}  // namespace rf::paint
