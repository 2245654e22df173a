/*
 * Makes white images from distance functions and hands them out by name. A registry holds one
 * table of makers and one of finished images: a lookup tries the finished ones first, then runs
 * the maker and stores what it returns. Built-in shapes and icons are entered when the registry is
 * first used, and registering a name replaces its maker and discards the stored image.
 */
#include "platform/ui/ProceduralImages.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Math.h"
#include "platform/ui/IconShapes.h"

namespace rf {

namespace {

constexpr int kSize = 64;

// Fills a white image whose alpha is the shape's coverage; `inside` returns a signed distance
// in pixels (negative inside), which gives a one-pixel soft edge.
Image shape(const std::function<float(float x, float y)>& distance) {
    Image img;
    img.width = img.height = kSize;
    img.rgba.assign(static_cast<size_t>(kSize) * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float d = distance(x + 0.5f, y + 0.5f);
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Writes the alpha byte alone; the colour bytes stay 255, so soft edges are white too
            // and tint evenly.
            img.rgba[(static_cast<size_t>(y) * kSize + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    img.version = 1;
    return img;
}

float circle(float x, float y, float r) {
    float c = kSize * 0.5f;
    return std::hypot(x - c, y - c) - r;
}

float roundedRect(float x, float y, float radius) {
    // `half` is the half size of the inner box that holds the corner centres: for radius 12 it is
    // 32 - 1 - 12 = 19. At x = 63, y = 32, qx is 12 and the result is 12 - 12 = 0, so the outline
    // runs one pixel inside the image border.
    float c = kSize * 0.5f, half = c - 1.0f - radius;
    float qx = std::abs(x - c) - half, qy = std::abs(y - c) - half;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Outside the inner box the first term counts; inside it that term is 0 and the second gives
    // the negative distance to the nearest side.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance to a polygon (points in order, convex or not), negative inside.
float polygon(float x, float y, const std::vector<Vec2>& pts) {
    float best = 1e9f;
    bool inside = false;
    Vec2 p(x, y);
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        Vec2 a = pts[j], b = pts[i];
        Vec2 e = b - a, w = p - a;
        float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::length(w - e * t));
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside ? -best : best;
}

float star(float x, float y) {
    float c = kSize * 0.5f, outer = c - 1.5f, inner = outer * 0.4f;
    std::vector<Vec2> p;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top (90 degrees) and steps by 36 degrees, switching between the outer
        // radius 30.5 and the inner 12.2, which gives five points.
        float ang = math::kPi * (0.5f + i * 0.2f);
        float r = i % 2 == 0 ? outer : inner;
        p.push_back({c + r * std::cos(ang), c - r * std::sin(ang)});  // image rows go down
    }
    return polygon(x, y, p);
}

std::vector<Vec2> arrow(float angleDeg) {
    // Pointing right, then turned; clockwise in image coordinates (rows down).
    std::vector<Vec2> base{{10, 8}, {56, 32}, {10, 56}};
    float a = angleDeg * math::kDeg2Rad, c = kSize * 0.5f;
    for (Vec2& v : base) {
        Vec2 d = v - Vec2(c, c);
        // Because rows go down, a positive angle turns clockwise on screen: at 90 degrees the tip
        // moves from (56, 32) to (32, 56) and points down.
        v = Vec2(c + d.x * std::cos(a) - d.y * std::sin(a), c + d.x * std::sin(a) + d.y * std::cos(a));
    }
    return base;
}

// The icons are drawn at 256 pixels: crisp on buttons up to that size, still cheap to paint
// (each is painted the first time a shown image names it).
constexpr int kIconSize = 256;

Image icon(const IconDistance& distance) {
    Image img;
    img.width = img.height = kIconSize;
    img.rgba.assign(static_cast<size_t>(kIconSize) * kIconSize * 4, 255);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // The shape works in a unit square, so its distance is scaled back to pixels to keep
            // the edge one pixel soft: 0.01 becomes 2.56 pixels.
            float d = distance(Vec2(x + 0.5f, y + 0.5f) / float(kIconSize)) * kIconSize;
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            img.rgba[(static_cast<size_t>(y) * kIconSize + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    img.version = 1;
    return img;
}

// `makers` knows how to paint a name, `made` holds what has been painted; a name can be in the
// first without being in the second.
struct Registry {
    std::map<std::string, std::function<Image()>> makers;
    std::map<std::string, std::shared_ptr<const Image>> made;
    Registry() {
        makers["circle"] = [] {
            return shape([](float x, float y) { return circle(x, y, kSize * 0.5f - 1.0f); });
        };
        makers["ring"] = [] {
            // Taking the absolute distance to a circle of radius 26 and subtracting 5 leaves a
            // band between radii 21 and 31.
            return shape([](float x, float y) { return std::abs(circle(x, y, kSize * 0.5f - 6.0f)) - 5.0f; });
        };
        makers["roundedRect"] = [] {
            return shape([](float x, float y) { return roundedRect(x, y, 12.0f); });
        };
        makers["star"] = [] { return shape(star); };
        makers["arrowRight"] = [] {
            // The corners are worked out once and captured, not once per pixel.
            return shape([p = arrow(0)](float x, float y) { return polygon(x, y, p); });
        };
        makers["arrowDown"] = [] {
            return shape([p = arrow(90)](float x, float y) { return polygon(x, y, p); });
        };
        makers["arrowLeft"] = [] {
            return shape([p = arrow(180)](float x, float y) { return polygon(x, y, p); });
        };
        makers["arrowUp"] = [] {
            return shape([p = arrow(270)](float x, float y) { return polygon(x, y, p); });
        };
        // Entered last, so an icon with the name of a shape above replaces it. The distance
        // function is copied into the maker.
        for (const auto& [name, distance] : iconShapes()) makers[name] = [d = distance] { return icon(d); };
    }
};

Registry& registry() {
    // Built on the first call, so a name can be registered even from another file's static
    // initialiser.
    static Registry r;
    return r;
}

}  // namespace

std::shared_ptr<const Image> proceduralImage(const std::string& name) {
    Registry& r = registry();
    if (auto it = r.made.find(name); it != r.made.end()) return it->second;
    auto maker = r.makers.find(name);
    // The miss is not stored, so a name registered later is found on the next call.
    if (maker == r.makers.end()) return nullptr;
    auto img = std::make_shared<const Image>(maker->second());
    r.made[name] = img;
    return img;
}

bool hasProceduralImage(const std::string& name) {
    return registry().makers.count(name) > 0;
}

std::vector<std::string> proceduralImageNames() {
    std::vector<std::string> out;
    for (auto& [n, _] : registry().makers) out.push_back(n);
    return out;
}

void registerProceduralImage(const std::string& name, std::function<Image()> make) {
    Registry& r = registry();
    r.makers[name] = std::move(make);
    // Without this the old picture would go on being returned. Code that already holds the old
    // pointer keeps that picture until it asks again.
    r.made.erase(name);
}

}  // namespace rf
