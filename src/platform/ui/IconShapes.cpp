/*
 * Defines the built-in icons as functions from a point to a signed distance. Icons place a few
 * primitives (circles, polygons, rings, boxes, strokes) in the unit cell and combine them with
 * join, cut and meet, and iconShapes() hands them out by name. Since y runs down, smaller y values
 * are higher up. Combined values have the right sign, but their size may only be a bound on the
 * true distance.
 */
#include "platform/ui/IconShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/PaintedPicture.h"

namespace rf {

namespace {

using paint::circle;
using paint::polygon;

// The absolute value folds the inside of the circle onto its outside, leaving a band centred on
// the radius: r 0.36 with width 0.09 covers 0.315 to 0.405.
float ring(Vec2 p, Vec2 c, float r, float width) {
    return std::abs(circle(p, c, r)) - width * 0.5f;
}

// The half size includes the rounding: the box is shrunk by `round`, measured, then grown back by
// it. The length term is the distance outside; the min term gives the negative depth inside, where
// the length is zero.
float box(Vec2 p, Vec2 c, Vec2 half, float round = 0.0f) {
    Vec2 q = glm::abs(p - c) - half + Vec2(round);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// A stroke `width` wide from a to b with round ends.
float stroke(Vec2 p, Vec2 a, Vec2 b, float width) {
    return paint::stroke(p, a, b, width * 0.5f);
}

float polyline(Vec2 p, const std::vector<Vec2>& pts, float width) {
    // Larger than any distance in the cell, and also the result for fewer than two points.
    float d = 1e9f;
    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, stroke(p, pts[i - 1], pts[i], width));
    return d;
}

// Union: the minimum is negative when the point is inside either shape.
float join(float a, float b) {
    return std::min(a, b);
}
// Difference: -b is negative outside b, so the maximum is negative only inside a and outside b.
// The order of the arguments matters.
float cut(float a, float b) {
    return std::max(a, -b);
}
// Intersection. It also clips a shape with a plain half-plane such as p.y - 0.42f, which is
// negative above that line.
float meet(float a, float b) {
    return std::max(a, b);
}

// Ten points 36 degrees apart alternate between the outer and inner radius. The first is the top
// tip, as the sine is subtracted from a downward y: outer 0.44 puts it at (0.5, 0.09).
std::vector<Vec2> starPoints(float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = math::kPi * (0.5f + i * 0.2f), r = i % 2 == 0 ? outer : inner;
        pts.push_back({0.5f + r * std::cos(a), 0.53f - r * std::sin(a)});
    }
    return pts;
}

constexpr float kStroke = 0.12f;

float lock(Vec2 p) {
    float body = box(p, {0.5f, 0.64f}, {0.3f, 0.23f}, 0.05f);
    // Only the ring above y 0.42 remains, and its open ends vanish into the body, whose top is at
    // 0.41.
    float shackle = meet(ring(p, {0.5f, 0.38f}, 0.17f, 0.09f), p.y - 0.42f);
    float keyhole = join(circle(p, {0.5f, 0.6f}, 0.06f), box(p, {0.5f, 0.7f}, {0.025f, 0.08f}));
    return cut(join(body, shackle), keyhole);
}

float gear(Vec2 p) {
    Vec2 q = p - Vec2(0.5f);
    const float step = 2.0f * math::kPi / 8.0f;
    // Turns the point back to the sector around angle zero, so one tooth drawn on the x axis
    // serves all eight. A point at 100 degrees rounds to the sector at 90 and is tested at 10.
    float sector = std::round(std::atan2(q.y, q.x) / step) * step;
    Vec2 t(q.x * std::cos(-sector) - q.y * std::sin(-sector),
           q.x * std::sin(-sector) + q.y * std::cos(-sector));
    float tooth = box(t, {0.34f, 0.0f}, {0.09f, 0.07f}, 0.02f);
    return cut(join(circle(q, {0, 0}, 0.3f), tooth), circle(q, {0, 0}, 0.11f));
}

float coin(Vec2 p) {
    // The points do not depend on p, so they are built once, on the first call.
    static const std::vector<Vec2> star = [] {
        std::vector<Vec2> pts = starPoints(0.2f, 0.085f);
        for (Vec2& v : pts) v.y -= 0.03f;  // starPoints sits a little low for the optical centre
        return pts;
    }();
    float face = cut(circle(p, {0.5f, 0.5f}, 0.42f), ring(p, {0.5f, 0.5f}, 0.32f, 0.04f));
    return cut(face, polygon(p, star));
}

float cart(Vec2 p) {
    float basket = polygon(p, {{0.24f, 0.26f}, {0.9f, 0.26f}, {0.8f, 0.58f}, {0.32f, 0.58f}});
    float handle = polyline(p, {{0.06f, 0.16f}, {0.18f, 0.16f}, {0.34f, 0.68f}, {0.8f, 0.68f}}, 0.07f);
    float wheels = join(circle(p, {0.38f, 0.82f}, 0.075f), circle(p, {0.74f, 0.82f}, 0.075f));
    return join(join(basket, handle), wheels);
}

float home(Vec2 p) {
    float roof = polygon(p, {{0.5f, 0.1f}, {0.94f, 0.5f}, {0.06f, 0.5f}});
    float walls = box(p, {0.5f, 0.66f}, {0.3f, 0.24f});
    return cut(join(roof, walls), box(p, {0.5f, 0.78f}, {0.08f, 0.13f}, 0.02f));
}

float trophy(Vec2 p) {
    // The half-plane keeps what lies below y 0.2, leaving the lower half of the disc, down to y
    // 0.5.
    float bowl = meet(circle(p, {0.5f, 0.2f}, 0.3f), 0.2f - p.y);
    float rim = box(p, {0.5f, 0.18f}, {0.3f, 0.04f});
    // Each ring is clipped on the side facing the bowl.
    float handles = join(meet(ring(p, {0.22f, 0.3f}, 0.1f, 0.05f), p.x - 0.26f),
                         meet(ring(p, {0.78f, 0.3f}, 0.1f, 0.05f), 0.74f - p.x));
    float stem = box(p, {0.5f, 0.6f}, {0.05f, 0.12f});
    float base = box(p, {0.5f, 0.8f}, {0.2f, 0.07f}, 0.03f);
    return join(join(join(bowl, rim), handles), join(stem, base));
}

float flag(Vec2 p) {
    float pole = stroke(p, {0.24f, 0.1f}, {0.24f, 0.9f}, 0.07f);
    float cloth = polygon(p, {{0.26f, 0.12f}, {0.86f, 0.3f}, {0.26f, 0.5f}});
    return join(pole, cloth);
}

float clock(Vec2 p) {
    float face = ring(p, {0.5f, 0.5f}, 0.36f, 0.09f);
    float hands =
        join(stroke(p, {0.5f, 0.5f}, {0.5f, 0.28f}, 0.08f), stroke(p, {0.5f, 0.5f}, {0.66f, 0.6f}, 0.08f));
    return join(face, hands);
}

// Subtracting 0.05 moves the outline outwards: the left edge drawn at x 0.34 lands at 0.29.
float play(Vec2 p) {
    // Shrunk and rounded by its offset, so the corners are soft like the buttons.
    return polygon(p, {{0.34f, 0.22f}, {0.78f, 0.5f}, {0.34f, 0.78f}}) - 0.05f;
}

float check(Vec2 p) {
    return polyline(p, {{0.2f, 0.52f}, {0.42f, 0.74f}, {0.82f, 0.3f}}, kStroke + 0.02f);
}

float close(Vec2 p) {
    return join(stroke(p, {0.24f, 0.24f}, {0.76f, 0.76f}, kStroke + 0.02f),
                stroke(p, {0.76f, 0.24f}, {0.24f, 0.76f}, kStroke + 0.02f));
}

float music(Vec2 p) {
    float heads = join(circle(p, {0.3f, 0.76f}, 0.11f), circle(p, {0.72f, 0.68f}, 0.11f));
    float stems = join(stroke(p, {0.38f, 0.76f}, {0.38f, 0.22f}, 0.06f),
                       stroke(p, {0.8f, 0.68f}, {0.8f, 0.14f}, 0.06f));
    float beam = polygon(p, {{0.35f, 0.2f}, {0.83f, 0.1f}, {0.83f, 0.24f}, {0.35f, 0.34f}});
    return join(join(heads, stems), beam);
}

float speaker(Vec2 p) {
    float body = join(box(p, {0.22f, 0.5f}, {0.1f, 0.12f}, 0.02f),
                      polygon(p, {{0.28f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f}, {0.28f, 0.62f}}));
    // Keeps the part of a ring right of x 0.6 and within a wedge that opens rightwards from the
    // centre, so the arcs stay clear of the body, which ends at 0.52.
    auto wave = [&](float r) {
        return meet(meet(ring(p, {0.5f, 0.5f}, r, 0.065f), 0.6f - p.x),
                    std::abs(p.y - 0.5f) - (p.x - 0.5f) * 1.1f);
    };
    return join(body, join(wave(0.18f), wave(0.32f)));
}

float gift(Vec2 p) {
    float lid = box(p, {0.5f, 0.36f}, {0.4f, 0.08f}, 0.02f);
    float body = box(p, {0.5f, 0.68f}, {0.33f, 0.21f}, 0.02f);
    float bow = join(ring(p, {0.38f, 0.2f}, 0.08f, 0.05f), ring(p, {0.62f, 0.2f}, 0.08f, 0.05f));
    // The ribbon is a slot cut through lid and body. The bow is joined afterwards, because the
    // slot starts at y 0.2 and would bite into its rings.
    return join(cut(join(lid, body), box(p, {0.5f, 0.6f}, {0.035f, 0.4f})), bow);
}

float info(Vec2 p) {
    float disc = circle(p, {0.5f, 0.5f}, 0.42f);
    float letter = join(circle(p, {0.5f, 0.29f}, 0.065f), box(p, {0.5f, 0.6f}, {0.05f, 0.17f}, 0.02f));
    return cut(disc, letter);
}

float bike(Vec2 p) {
    // The arm and the fork below start at these wheel centres, so the coordinates must change
    // together.
    float wheels = join(join(ring(p, {0.2f, 0.68f}, 0.15f, 0.075f), ring(p, {0.8f, 0.68f}, 0.15f, 0.075f)),
                        join(circle(p, {0.2f, 0.68f}, 0.04f), circle(p, {0.8f, 0.68f}, 0.04f)));
    float frame = polygon(
        p, {{0.3f, 0.48f}, {0.5f, 0.44f}, {0.68f, 0.42f}, {0.72f, 0.54f}, {0.56f, 0.64f}, {0.4f, 0.62f}});
    float tank = polygon(p, {{0.46f, 0.4f}, {0.66f, 0.34f}, {0.7f, 0.46f}, {0.5f, 0.5f}});
    float seat = stroke(p, {0.28f, 0.42f}, {0.46f, 0.42f}, 0.07f);
    float fork = stroke(p, {0.8f, 0.68f}, {0.66f, 0.3f}, 0.055f);
    float bars = stroke(p, {0.6f, 0.28f}, {0.72f, 0.26f}, 0.05f);
    float arm = stroke(p, {0.2f, 0.68f}, {0.44f, 0.58f}, 0.055f);
    float exhaust = stroke(p, {0.34f, 0.56f}, {0.12f, 0.5f}, 0.045f);
    return join(join(join(wheels, frame), join(tank, seat)), join(join(fork, bars), join(arm, exhaust)));
}

float pill(Vec2 p) {
    // The corner radius equals the half height, which makes both ends full half circles.
    return box(p, {0.5f, 0.5f}, {0.46f, 0.22f}, 0.22f);
}

float starOutline(Vec2 p) {
    static const std::vector<Vec2> pts = starPoints(0.44f, 0.19f);
    return std::abs(polygon(p, pts) + 0.035f) - 0.035f;
}

float chevron(Vec2 p, bool left) {
    // The tip is at x1; the two sets of values mirror each other about x 0.5.
    float x0 = left ? 0.64f : 0.36f, x1 = left ? 0.34f : 0.66f;
    return polyline(p, {{x0, 0.18f}, {x1, 0.5f}, {x0, 0.82f}}, kStroke + 0.02f);
}

float exitDoor(Vec2 p) {
    // Leaves a band 0.08 wide centred on the box's edge. The next cut opens its right side for the
    // arrow.
    float frame = std::abs(box(p, {0.34f, 0.5f}, {0.2f, 0.36f}, 0.03f)) - 0.04f;
    frame = cut(frame, box(p, {0.54f, 0.5f}, {0.06f, 0.14f}));
    float shaft = stroke(p, {0.36f, 0.5f}, {0.78f, 0.5f}, 0.08f);
    float head = polygon(p, {{0.94f, 0.5f}, {0.74f, 0.3f}, {0.74f, 0.7f}});
    return join(frame, join(shaft, head));
}

// A circular arrow running clockwise, for starting over.
float retry(Vec2 p) {
    float arc = ring(p, {0.5f, 0.54f}, 0.3f, 0.1f);
    // Cuts a wedge out of the upper right, reaching beyond the cell to clear the ring's full
    // width. The arrowhead sits at the gap's upper end.
    arc = cut(arc, polygon(p, {{0.5f, 0.54f}, {0.5f, -0.1f}, {1.1f, -0.1f}, {1.1f, 0.3f}}));
    float head = polygon(p, {{0.68f, 0.24f}, {0.46f, 0.06f}, {0.46f, 0.42f}});
    return join(arc, head);
}

}  // namespace

const std::map<std::string, IconDistance>& iconShapes() {
    // Built on the first call and kept from then on, so the returned reference stays valid between
    // calls. The chevrons need wrappers because an IconDistance takes only a point.
    static const std::map<std::string, IconDistance> shapes{
        {"lock", lock},
        {"gear", gear},
        {"coin", coin},
        {"cart", cart},
        {"home", home},
        {"trophy", trophy},
        {"flag", flag},
        {"clock", clock},
        {"play", play},
        {"check", check},
        {"close", close},
        {"music", music},
        {"speaker", speaker},
        {"gift", gift},
        {"info", info},
        {"bike", bike},
        {"pill", pill},
        {"starOutline", starOutline},
        {"chevronLeft", [](Vec2 p) { return chevron(p, true); }},
        {"chevronRight", [](Vec2 p) { return chevron(p, false); }},
        {"exit", exitDoor},
        {"retry", retry},
    };
    return shapes;
}

}  // namespace rf
