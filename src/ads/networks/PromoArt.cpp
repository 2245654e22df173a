/*
 * Paints two promotion pictures in code and registers their painters under the image names that
 * the banners and cards use. Each picture is a series of fills on a 480 by 270 canvas with y
 * running downwards, and later fills cover earlier ones, so the order of statements is the depth
 * order from background to front. A shape is a function of a point that is negative inside and
 * positive outside; its colour is either fixed or a function of the point as well.
 */
#include "ads/networks/PromoArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ads/PromoBike.h"
#include "platform/core/Math.h"
#include "platform/ui/PaintedPicture.h"
#include "platform/ui/ProceduralImages.h"
#include "platform/ui/UiDrawList.h"

namespace rf::ads {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

using paint::circle;
using paint::ellipse;
using paint::everywhere;
using paint::mix;
using paint::polygon;
using paint::Rgb;
using paint::stroke;

// A full-card picture: everything it draws covers the card.
class Painter : public paint::Canvas {
  public:
    Painter() : Canvas(kWidth, kHeight) {}
};

// The blend factor is the height fraction: 0 at the top edge, 135 / 270 = 0.5 halfway down.
std::function<Rgb(Vec2)> vertical(Rgb top, Rgb bottom) {
    return [=](Vec2 p) { return mix(top, bottom, p.y / kHeight); };
}

Image coursePicture() {
    Painter c;
    c.fill(everywhere, vertical({0.98f, 0.55f, 0.30f}, {1.0f, 0.86f, 0.55f}));
    c.fill([](Vec2 p) { return circle(p, {330, 150}, 52.0f); }, Rgb{1.0f, 0.93f, 0.62f});
    // Subtracting p.y from a wavy line makes everything below the line inside. This far ridge
    // moves between y 138 and 182; the next one, between 176 and 204, is painted over it and so
    // looks nearer.
    c.fill([](Vec2 p) { return (160.0f + 22.0f * std::sin(p.x * 0.018f + 0.6f)) - p.y; },
           Rgb{0.62f, 0.36f, 0.42f});
    c.fill([](Vec2 p) { return (190.0f + 14.0f * std::sin(p.x * 0.026f + 2.0f)) - p.y; },
           Rgb{0.42f, 0.25f, 0.33f});
    // The track: a ramp on the left, a landing on the right.
    c.fill(
        [](Vec2 p) {
            return polygon(p, {{0, 230}, {150, 230}, {150, 196}, {0, 222}});
        },
        Rgb{0.55f, 0.36f, 0.18f});
    c.fill(
        [](Vec2 p) {
            return polygon(p, {{300, 230}, {480, 230}, {480, 212}, {360, 212}});
        },
        Rgb{0.55f, 0.36f, 0.18f});
    // The ground starts at y 228 and is painted after ramp and landing, whose bases reach 230, so
    // the overlap of 2 leaves no gap beneath them.
    c.fill([](Vec2 p) { return 228.0f - p.y; }, Rgb{0.30f, 0.19f, 0.10f});
    // Dust off the ramp, then the bike in the air, nose up.
    for (int i = 0; i < 5; ++i) {
        // The puffs rise and shrink along the flight path: the first lies at (150, 178) with
        // radius 7, the last at (206, 142) with radius 3.
        const Vec2 puff(150.0f + i * 14.0f, 178.0f - i * 9.0f);
        c.fill([=](Vec2 p) { return circle(p, puff, 7.0f - i); }, Rgb{0.96f, 0.86f, 0.70f});
    }
    drawPromoBike(c, {{238, 118}, 34.0f, 22.0f}, {0.85f, 0.12f, 0.10f}, {1.0f, 1.0f, 1.0f}, true);
    // The chequered finish flag on the landing.
    c.fill([](Vec2 p) { return stroke(p, {430, 214}, {430, 120}, 3.0f); }, Rgb{0.20f, 0.20f, 0.22f});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            const float x0 = 433.0f + col * 8.0f, y0 = 120.0f + row * 8.0f;
            const Rgb sq = (row + col) % 2 == 0 ? Rgb{0.05f, 0.05f, 0.05f} : Rgb{1.0f, 1.0f, 1.0f};
            c.fill(
                [=](Vec2 p) {
                    // The largest of the four edge distances is negative only within the 8 by 8
                    // square. For the first square at (433, 120), the point (437, 124) gives -4
                    // and is inside, while (445, 124) gives 4 and is outside.
                    return std::max({x0 - p.x, p.x - x0 - 8.0f, y0 - p.y, p.y - y0 - 8.0f});
                },
                sq);
        }
    return c.finish();
}

Image bikePicture() {
    Painter c;
    c.fill(everywhere, vertical({0.09f, 0.13f, 0.28f}, {0.02f, 0.04f, 0.10f}));
    // One spotlight from above onto the turntable.
    c.fill(
        [](Vec2 p) {
            // The beam widens from 70 units at the top to 320 at y 225, centred on x 240 like the
            // discs.
            return polygon(p, {{205, 0}, {275, 0}, {400, 225}, {80, 225}});
        },
        [](Vec2 p) {
            return mix(Rgb{0.30f, 0.36f, 0.58f}, Rgb{0.14f, 0.18f, 0.34f}, p.y / kHeight);
        });
    // The three discs get smaller and move up slightly, so a rim of each earlier one stays visible
    // and gives the turntable its depth. In the reverse order the largest would hide the others.
    c.fill([](Vec2 p) { return ellipse(p, {240, 226}, {170, 24}); }, Rgb{0.22f, 0.26f, 0.38f});
    c.fill([](Vec2 p) { return ellipse(p, {240, 222}, {160, 20}); }, Rgb{0.55f, 0.62f, 0.78f});
    c.fill([](Vec2 p) { return ellipse(p, {240, 221}, {120, 12}); }, Rgb{0.40f, 0.46f, 0.62f});
    drawPromoBike(c, {{240, 170}, 50.0f, 0.0f}, {1.0f, 0.62f, 0.10f}, {1.0f, 1.0f, 1.0f}, true);
    // Sparkles in the showroom air.
    for (Vec2 s : {Vec2(60, 50), Vec2(420, 70), Vec2(110, 150), Vec2(390, 170)}) {
        // Each sparkle is a cross of two strokes, 16 units long, centred on s.
        c.fill([=](Vec2 p) { return stroke(p, s - Vec2(8, 0), s + Vec2(8, 0), 1.5f); },
               Rgb{1.0f, 1.0f, 0.9f});
        c.fill([=](Vec2 p) { return stroke(p, s - Vec2(0, 8), s + Vec2(0, 8), 1.5f); },
               Rgb{1.0f, 1.0f, 0.9f});
    }
    return c.finish();
}

}  // namespace

void registerPromoArt() {
    registerProceduralImage("adCardCourse", coursePicture);
    registerProceduralImage("adCardBike", bikePicture);
}

void ensurePromoArt() {
    // If either name is missing, both are registered again, so a caller can rely on the pair.
    if (!hasProceduralImage("adCardCourse") || !hasProceduralImage("adCardBike")) registerPromoArt();
}

}  // namespace rf::ads
