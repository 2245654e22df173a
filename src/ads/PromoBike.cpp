/*
 * Paints a bike, and optionally its rider, from circles, strokes and one polygon. The shape is
 * written in local units with y growing downwards, and BikePlacement turns each point into canvas
 * pixels. Later fills cover earlier ones, so the order of the calls is the order of the layers.
 */
#include "ads/PromoBike.h"

#include <cmath>

namespace rf::ads {

using paint::circle;
using paint::polygon;
using paint::Rgb;
using paint::stroke;

// Turns first, then scales, then moves. With centre (100, 100), scale 20 and 90 degrees, the local
// point (1, 0) turns to (0, -1) and lands at (100, 80), above the centre.
Vec2 BikePlacement::operator()(Vec2 local) const {
    const float a = degrees * math::kDeg2Rad;
    const Vec2 r(local.x * std::cos(a) + local.y * std::sin(a),
                 -local.x * std::sin(a) + local.y * std::cos(a));
    return centre + r * scale;
}

void drawPromoBike(paint::Canvas& c, const BikePlacement& at, Rgb frame, Rgb helmet, bool rider) {
    const Rgb tyre{0.10f, 0.10f, 0.12f}, rim{0.78f, 0.80f, 0.84f}, suit{0.16f, 0.20f, 0.32f};
    // The placement converts points only, so radii and stroke widths have to be multiplied by the
    // scale separately.
    const float s = at.scale;
    const Vec2 rear = at({-1.0f, 0.55f}), front = at({1.05f, 0.55f});
    for (Vec2 w : {rear, front}) {
        // Largest circle first, as each smaller one is painted over it and leaves a ring visible.
        c.fill([=](Vec2 p) { return circle(p, w, 0.55f * s); }, tyre);
        c.fill([=](Vec2 p) { return circle(p, w, 0.32f * s); }, rim);
        c.fill([=](Vec2 p) { return circle(p, w, 0.12f * s); }, tyre);
    }
    const Vec2 seat = at({-0.35f, -0.2f}), head = at({0.75f, -0.45f}), foot = at({-0.05f, 0.4f});
    c.fill([=](Vec2 p) { return stroke(p, rear, foot, 0.09f * s); }, rim);
    c.fill([=](Vec2 p) { return stroke(p, front, head, 0.09f * s); }, rim);
    c.fill(
        [=](Vec2 p) {
            return polygon(p, {seat, at({0.7f, -0.35f}), at({0.45f, 0.25f}), at({-0.1f, 0.3f})});
        },
        frame);
    c.fill([=](Vec2 p) { return stroke(p, at({-0.95f, -0.2f}), at({0.1f, -0.28f}), 0.1f * s); }, tyre);
    if (!rider) return;
    // Rider: leg to the peg, back up to the shoulders, arms to the bars, helmet on top.
    const Vec2 hip = at({-0.3f, -0.4f}), shoulder = at({0.15f, -1.15f}), bars = at({0.7f, -0.55f});
    c.fill([=](Vec2 p) { return stroke(p, hip, foot, 0.13f * s); }, suit);
    c.fill([=](Vec2 p) { return stroke(p, hip, shoulder, 0.17f * s); }, suit);
    c.fill([=](Vec2 p) { return stroke(p, shoulder, bars, 0.1f * s); }, suit);
    const Vec2 helm = at({0.35f, -1.5f});
    c.fill([=](Vec2 p) { return circle(p, helm, 0.3f * s); }, helmet);
    c.fill(
        [=](Vec2 p) {
            // The stroke starts 60% of the way from the helmet's centre to local x 0.55, which is
            // x 0.47.
            return stroke(p, helm + (at({0.55f, -1.5f}) - helm) * 0.6f, at({0.6f, -1.45f}), 0.07f * s);
        },
        tyre);
}

}  // namespace rf::ads
