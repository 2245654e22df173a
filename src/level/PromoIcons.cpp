/*
 * Paints three square tiles in code and registers each as a named procedural image. A painter lays
 * shapes on a Canvas from back to front, each shape given as a function of the position, and
 * finishes with the same rounded square that bounds its background. The registered functions are
 * wrappers that paint at their first call and hand out copies of the stored image after that.
 */
#include "level/PromoIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "ads/PromoBike.h"
#include "platform/core/Math.h"
#include "platform/ui/PaintedPicture.h"
#include "platform/ui/ProceduralImages.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

namespace {

constexpr int kSize = 128;
constexpr float kCorner = 22.0f;

using paint::circle;
using paint::mix;
using paint::polygon;
using paint::Rgb;
using paint::stroke;

// One promotion tile.
class Canvas : public paint::Canvas {
  public:
    Canvas() : paint::Canvas(kSize, kSize) {}
};

// Signed distance to the tile's outline: negative inside, zero on the edge, positive outside. Here
// c is 64 and half is 41, so the centre gives -41 - 22 = -63 and the point (127, 64) gives 22 - 22
// = 0, which puts the edge one pixel inside the picture.
float roundedSquare(Vec2 p) {
    const float c = kSize * 0.5f, half = c - 1.0f - kCorner;
    const float qx = std::abs(p.x - c) - half, qy = std::abs(p.y - c) - half;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - kCorner;
}

// y grows downwards: the top colour belongs to y = 0 and the bottom colour to y = 128.
std::function<Rgb(Vec2)> vertical(Rgb top, Rgb bottom) {
    return [=](Vec2 p) { return mix(top, bottom, p.y / kSize); };
}

// A bike on an orange tile, in the air over a sun.
Image bikePicture() {
    Canvas c;
    c.fill(roundedSquare, vertical({1.0f, 0.72f, 0.25f}, {0.93f, 0.38f, 0.05f}));
    c.fill([](Vec2 p) { return circle(p, {64, 60}, 40.0f); }, Rgb{1.0f, 0.86f, 0.45f});
    c.fill(
        [](Vec2 p) {
            return polygon(p, {{0, 104}, {128, 96}, {128, 128}, {0, 128}});
        },
        Rgb{0.45f, 0.22f, 0.08f});
    ads::drawPromoBike(c, {{66, 76}, 24.0f, 12.0f}, {0.85f, 0.12f, 0.10f}, {1.0f, 1.0f, 1.0f});
    return c.finish(roundedSquare);
}

// A course: sky, hills, a ramp with a small bike and the chequered finish flag.
Image coursePicture() {
    Canvas c;
    c.fill(roundedSquare, vertical({0.35f, 0.70f, 0.98f}, {0.75f, 0.90f, 1.0f}));
    // The value is negative wherever y lies below the wave line, so everything under the hills is
    // filled. This crest runs between y 60 and 80, and the nearer hills painted next cover its
    // lower part.
    c.fill([](Vec2 p) { return (70.0f + 10.0f * std::sin(p.x * 0.06f)) - p.y; }, Rgb{0.30f, 0.62f, 0.32f});
    c.fill([](Vec2 p) { return (90.0f + 5.0f * std::sin(p.x * 0.09f + 1.0f)) - p.y; },
           Rgb{0.20f, 0.48f, 0.22f});
    c.fill(
        [](Vec2 p) {
            return polygon(p, {{0, 112}, {62, 112}, {62, 86}, {0, 106}});
        },
        Rgb{0.55f, 0.36f, 0.18f});
    c.fill([](Vec2 p) { return 110.0f - p.y; }, Rgb{0.42f, 0.27f, 0.14f});
    ads::drawPromoBike(c, {{52, 56}, 15.0f, 18.0f}, {0.10f, 0.35f, 0.85f}, {1.0f, 0.85f, 0.2f});
    c.fill([](Vec2 p) { return stroke(p, {100, 110}, {100, 40}, 2.5f); }, Rgb{0.25f, 0.25f, 0.28f});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Squares of 5 pixels, four across and three down, cover x 102 to 122 and y 40 to 55,
            // beside the top of the pole.
            const float x0 = 102.0f + col * 5.0f, y0 = 40.0f + row * 5.0f;
            const Rgb sq = (row + col) % 2 == 0 ? Rgb{0.05f, 0.05f, 0.05f} : Rgb{1.0f, 1.0f, 1.0f};
            c.fill(
                [=](Vec2 p) {
                    // The largest of the four side distances is negative only when the point is
                    // inside all four sides.
                    return std::max({x0 - p.x, p.x - x0 - 5.0f, y0 - p.y, p.y - y0 - 5.0f});
                },
                sq);
        }
    return c.finish(roundedSquare);
}

// A back flip: the bike upside down at the top of a turning arrow, on a purple tile.
Image flipPicture() {
    Canvas c;
    c.fill(roundedSquare, vertical({0.72f, 0.42f, 0.95f}, {0.42f, 0.18f, 0.70f}));
    const Vec2 centre(64, 66);
    const Rgb arrow{1.0f, 0.92f, 0.35f};
    // Three quarters of a ring, open at the top right, with its head there.
    c.fill(
        [=](Vec2 p) {
            // Distance to a band 5 pixels either side of radius 44, so the ring covers radii 39 to
            // 49.
            const float ring = std::abs(glm::length(p - centre) - 44.0f) - 5.0f;
            const bool gap = p.x > centre.x && p.y < centre.y;
            // In the top right quarter the value is raised to at least 4, which counts as outside
            // and leaves the opening for the arrow head.
            return gap ? std::max(ring, 4.0f) : ring;
        },
        arrow);
    c.fill([](Vec2 p) { return polygon(p, {{96, 8}, {118, 30}, {92, 38}}); }, arrow);
    ads::drawPromoBike(c, {centre + Vec2(0, 6), 17.0f, 180.0f + 25.0f}, {0.10f, 0.75f, 0.45f},
                       {1.0f, 1.0f, 1.0f});
    return c.finish(roundedSquare);
}

// Painted once per process: every new game registers the level types again.
std::function<Image()> paintedOnce(Image (*paint)()) {
    return [paint] {
        // The map belongs to the lambda's code and not to one wrapper, so the wrappers share it
        // and the painter's address keeps their pictures apart.
        static std::map<Image (*)(), Image> painted;
        auto it = painted.find(paint);
        if (it == painted.end()) it = painted.emplace(paint, paint()).first;
        return it->second;
    };
}

}  // namespace

void registerPromoIcons() {
    registerProceduralImage("promoBike", paintedOnce(bikePicture));
    registerProceduralImage("promoCourse", paintedOnce(coursePicture));
    registerProceduralImage("promoFlip", paintedOnce(flipPicture));
}

}  // namespace rf
