#include "ads/networks/PromoArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/ProceduralImages.h"
#include "platform/ui/UiDrawList.h"

namespace rf::ads {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Shapes by signed distance (pixels, negative inside), each over what was drawn before.
class Painter {
  public:
    Painter() : px_(static_cast<size_t>(kWidth) * kHeight, Rgb{0, 0, 0}) {}

    void fill(const std::function<float(Vec2)>& distance, const std::function<Rgb(Vec2)>& colour) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                const float cover = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                Rgb& dst = px_[static_cast<size_t>(y) * kWidth + x];
                dst = mix(dst, colour(p), cover);
            }
    }
    void fill(const std::function<float(Vec2)>& distance, Rgb colour) {
        fill(distance, [colour](Vec2) { return colour; });
    }

    Image finish() const {
        Image img;
        img.width = kWidth;
        img.height = kHeight;
        img.rgba.resize(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            const Rgb c = px_[i];
            uint8_t* out = &img.rgba[i * 4];
            out[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
            out[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
            out[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            out[3] = 255;
        }
        img.version = 1;
        return img;
    }

  private:
    std::vector<Rgb> px_;
};

float everywhere(Vec2) {
    return -1e9f;
}

float circle(Vec2 p, Vec2 centre, float r) {
    return glm::length(p - centre) - r;
}

float stroke(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 e = b - a, w = p - a;
    const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    return glm::length(w - e * t) - halfWidth;
}

float polygon(Vec2 p, const std::vector<Vec2>& pts) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[j], b = pts[i], e = b - a, w = p - a;
        const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::length(w - e * t));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside ? -best : best;
}

float ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 q = (p - centre) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

std::function<Rgb(Vec2)> vertical(Rgb top, Rgb bottom) {
    return [=](Vec2 p) { return mix(top, bottom, p.y / kHeight); };
}

// A point of a bike drawn facing right around its centre: `scale` pixels per unit, turned by
// `degrees` counter-clockwise as seen on screen.
struct Placement {
    Vec2 centre;
    float scale;
    float degrees;
    Vec2 operator()(Vec2 local) const {
        const float a = degrees * math::kDeg2Rad;
        const Vec2 r(local.x * std::cos(a) + local.y * std::sin(a),
                     -local.x * std::sin(a) + local.y * std::cos(a));
        return centre + r * scale;
    }
};

void drawBike(Painter& c, const Placement& at, Rgb frame, Rgb helmet, bool rider) {
    const Rgb tyre{0.10f, 0.10f, 0.12f}, rim{0.78f, 0.80f, 0.84f}, suit{0.16f, 0.20f, 0.32f};
    const float s = at.scale;
    const Vec2 rear = at({-1.0f, 0.55f}), front = at({1.05f, 0.55f});
    for (Vec2 w : {rear, front}) {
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
    const Vec2 hip = at({-0.3f, -0.4f}), shoulder = at({0.15f, -1.15f}), bars = at({0.7f, -0.55f});
    c.fill([=](Vec2 p) { return stroke(p, hip, foot, 0.13f * s); }, suit);
    c.fill([=](Vec2 p) { return stroke(p, hip, shoulder, 0.17f * s); }, suit);
    c.fill([=](Vec2 p) { return stroke(p, shoulder, bars, 0.1f * s); }, suit);
    const Vec2 helm = at({0.35f, -1.5f});
    c.fill([=](Vec2 p) { return circle(p, helm, 0.3f * s); }, helmet);
    c.fill(
        [=](Vec2 p) {
            return stroke(p, helm + (at({0.55f, -1.5f}) - helm) * 0.6f, at({0.6f, -1.45f}), 0.07f * s);
        },
        tyre);
}

Image coursePicture() {
    Painter c;
    c.fill(everywhere, vertical({0.98f, 0.55f, 0.30f}, {1.0f, 0.86f, 0.55f}));
    c.fill([](Vec2 p) { return circle(p, {330, 150}, 52.0f); }, Rgb{1.0f, 0.93f, 0.62f});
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
    c.fill([](Vec2 p) { return 228.0f - p.y; }, Rgb{0.30f, 0.19f, 0.10f});
    // Dust off the ramp, then the bike in the air, nose up.
    for (int i = 0; i < 5; ++i) {
        const Vec2 puff(150.0f + i * 14.0f, 178.0f - i * 9.0f);
        c.fill([=](Vec2 p) { return circle(p, puff, 7.0f - i); }, Rgb{0.96f, 0.86f, 0.70f});
    }
    drawBike(c, {{238, 118}, 34.0f, 22.0f}, {0.85f, 0.12f, 0.10f}, {1.0f, 1.0f, 1.0f}, true);
    // The chequered finish flag on the landing.
    c.fill([](Vec2 p) { return stroke(p, {430, 214}, {430, 120}, 3.0f); }, Rgb{0.20f, 0.20f, 0.22f});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            const float x0 = 433.0f + col * 8.0f, y0 = 120.0f + row * 8.0f;
            const Rgb sq = (row + col) % 2 == 0 ? Rgb{0.05f, 0.05f, 0.05f} : Rgb{1.0f, 1.0f, 1.0f};
            c.fill(
                [=](Vec2 p) {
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
            return polygon(p, {{205, 0}, {275, 0}, {400, 225}, {80, 225}});
        },
        [](Vec2 p) {
            return mix(Rgb{0.30f, 0.36f, 0.58f}, Rgb{0.14f, 0.18f, 0.34f}, p.y / kHeight);
        });
    c.fill([](Vec2 p) { return ellipse(p, {240, 226}, {170, 24}); }, Rgb{0.22f, 0.26f, 0.38f});
    c.fill([](Vec2 p) { return ellipse(p, {240, 222}, {160, 20}); }, Rgb{0.55f, 0.62f, 0.78f});
    c.fill([](Vec2 p) { return ellipse(p, {240, 221}, {120, 12}); }, Rgb{0.40f, 0.46f, 0.62f});
    drawBike(c, {{240, 170}, 50.0f, 0.0f}, {1.0f, 0.62f, 0.10f}, {1.0f, 1.0f, 1.0f}, true);
    // Sparkles in the showroom air.
    for (Vec2 s : {Vec2(60, 50), Vec2(420, 70), Vec2(110, 150), Vec2(390, 170)}) {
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
    if (!hasProceduralImage("adCardCourse") || !hasProceduralImage("adCardBike")) registerPromoArt();
}

}  // namespace rf::ads
