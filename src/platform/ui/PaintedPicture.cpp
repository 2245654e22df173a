/*
 * Paints shapes given as distance functions into a float canvas and turns the result into an 8-bit
 * image. Successive fills blend over what is there, so their order decides what lies on top;
 * finish() can then cut the picture with a mask and leaves the canvas as it was. The shape
 * functions at the end supply the distances.
 */
#include "platform/ui/PaintedPicture.h"

#include <algorithm>
#include <cmath>

namespace rf::paint {

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      px_(static_cast<size_t>(width) * height, Rgb{0, 0, 0}),
      alpha_(px_.size(), 0.0f) {}

void Canvas::fill(const Distance& distance, const Colour& colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Vec2 p(x + 0.5f, y + 0.5f);
            // Sampled at the pixel centre: distance -0.5 or less covers fully, 0 covers half, 0.5
            // or more not at all.
            const float cover = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            const size_t i = static_cast<size_t>(y) * width_ + x;
            px_[i] = mix(px_[i], colour(p), cover);
            // Coverage adds up without passing 1: two fills of 0.5 give 0.5 + 0.5 * 0.5 = 0.75.
            alpha_[i] = alpha_[i] + (1.0f - alpha_[i]) * cover;
        }
}

void Canvas::fill(const Distance& distance, Rgb colour) {
    fill(distance, [colour](Vec2) { return colour; });
}

Image Canvas::finish(const Distance& mask) const {
    Image img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(px_.size() * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            float a = alpha_[i];
            if (mask) a *= std::clamp(0.5f - mask(Vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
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

float everywhere(Vec2) {
    return -1e9f;
}

float circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 q = (p - centre) / radii;
    // Exact on the outline and for equal radii, otherwise an estimate: with radii 10 and 5, a
    // point 20 to the right gives 5, not 10.
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

float stroke(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 e = b - a, w = p - a;
    // The nearest point on the segment, as a fraction from a to b; the two ends must differ, since
    // the squared length divides.
    const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    return glm::length(w - e * t) - halfWidth;
}

float polygon(Vec2 p, const std::vector<Vec2>& points) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[j], b = points[i], e = b - a, w = p - a;
        const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::length(w - e * t));
        // Counts edges crossed to the right of p; an odd count means inside. Testing one end with
        // > on both sides counts a shared corner once and rules out level edges before the
        // division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace rf::paint
