#include "level/PromoIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/ProceduralImages.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

namespace {

constexpr int kSize = 128;
constexpr float kCorner = 22.0f;

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A picture drawn with signed distances (pixels, negative inside): each shape covers the pixels
// inside it, with a one-pixel soft edge, over what was drawn before.
class Canvas {
  public:
    Canvas() : px_(static_cast<size_t>(kSize) * kSize, Rgb{0, 0, 0}), alpha_(px_.size(), 0.0f) {}

    void fill(const std::function<float(Vec2)>& distance, const std::function<Rgb(Vec2)>& colour) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                const float cover = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                const size_t i = static_cast<size_t>(y) * kSize + x;
                px_[i] = mix(px_[i], colour(p), cover);
                alpha_[i] = alpha_[i] + (1.0f - alpha_[i]) * cover;
            }
    }
    void fill(const std::function<float(Vec2)>& distance, Rgb colour) {
        fill(distance, [colour](Vec2) { return colour; });
    }

    // Everything outside the tile's rounded square becomes transparent.
    Image finish(const std::function<float(Vec2)>& tile) const {
        Image img;
        img.width = img.height = kSize;
        img.rgba.resize(px_.size() * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const size_t i = static_cast<size_t>(y) * kSize + x;
                const float a = alpha_[i] * std::clamp(0.5f - tile(Vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
                const Rgb c = px_[i];
                uint8_t* out = &img.rgba[i * 4];
                out[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
                out[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
                out[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
                out[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        img.version = 1;
        return img;
    }

  private:
    std::vector<Rgb> px_;
    std::vector<float> alpha_;
};

float roundedSquare(Vec2 p) {
    const float c = kSize * 0.5f, half = c - 1.0f - kCorner;
    const float qx = std::abs(p.x - c) - half, qy = std::abs(p.y - c) - half;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - kCorner;
}

float circle(Vec2 p, Vec2 centre, float r) {
    return glm::length(p - centre) - r;
}

// A thick line from a to b with round ends.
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

// Where a point of a bike drawn facing right around its own centre lands: `scale` pixels per
// unit, turned by `degrees` (counter-clockwise as seen on screen).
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

// A trials bike with its rider, side on: wheels, frame, tank, rider in a helmet.
void drawBike(Canvas& c, const Placement& at, Rgb frame, Rgb helmet) {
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
    // Rider: leg to the peg, back up to the shoulders, arms to the bars, helmet on top.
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
    drawBike(c, {{66, 76}, 24.0f, 12.0f}, {0.85f, 0.12f, 0.10f}, {1.0f, 1.0f, 1.0f});
    return c.finish(roundedSquare);
}

// A course: sky, hills, a ramp with a small bike and the chequered finish flag.
Image coursePicture() {
    Canvas c;
    c.fill(roundedSquare, vertical({0.35f, 0.70f, 0.98f}, {0.75f, 0.90f, 1.0f}));
    c.fill([](Vec2 p) { return (70.0f + 10.0f * std::sin(p.x * 0.06f)) - p.y; }, Rgb{0.30f, 0.62f, 0.32f});
    c.fill([](Vec2 p) { return (90.0f + 5.0f * std::sin(p.x * 0.09f + 1.0f)) - p.y; },
           Rgb{0.20f, 0.48f, 0.22f});
    c.fill(
        [](Vec2 p) {
            return polygon(p, {{0, 112}, {62, 112}, {62, 86}, {0, 106}});
        },
        Rgb{0.55f, 0.36f, 0.18f});
    c.fill([](Vec2 p) { return 110.0f - p.y; }, Rgb{0.42f, 0.27f, 0.14f});
    drawBike(c, {{52, 56}, 15.0f, 18.0f}, {0.10f, 0.35f, 0.85f}, {1.0f, 0.85f, 0.2f});
    c.fill([](Vec2 p) { return stroke(p, {100, 110}, {100, 40}, 2.5f); }, Rgb{0.25f, 0.25f, 0.28f});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const float x0 = 102.0f + col * 5.0f, y0 = 40.0f + row * 5.0f;
            const Rgb sq = (row + col) % 2 == 0 ? Rgb{0.05f, 0.05f, 0.05f} : Rgb{1.0f, 1.0f, 1.0f};
            c.fill(
                [=](Vec2 p) {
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
            const float ring = std::abs(glm::length(p - centre) - 44.0f) - 5.0f;
            const bool gap = p.x > centre.x && p.y < centre.y;
            return gap ? std::max(ring, 4.0f) : ring;
        },
        arrow);
    c.fill([](Vec2 p) { return polygon(p, {{96, 8}, {118, 30}, {92, 38}}); }, arrow);
    drawBike(c, {centre + Vec2(0, 6), 17.0f, 180.0f + 25.0f}, {0.10f, 0.75f, 0.45f}, {1.0f, 1.0f, 1.0f});
    return c.finish(roundedSquare);
}

// Painted once per process: every new game registers the level types again.
std::function<Image()> paintedOnce(Image (*paint)()) {
    return [paint] {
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
