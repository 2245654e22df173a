// Tyres and rims, both about the y axis (a wheel's content turns them onto its axle).
#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace rf::meshes {
namespace {

bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

// A box with its own axes (unit, at right angles): a lug, a spoke.
void orientedBox(MeshWriter& w, const Vec3& center, const Vec3 axes[3], const Vec3& half) {
    for (int a = 0; a < 3; ++a)
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 n = axes[a] * sign;
            const Vec3 u = axes[(a + 1) % 3] * half[(a + 1) % 3], v = axes[(a + 2) % 3] * half[(a + 2) % 3];
            const Vec3 c = center + n * half[a];
            uint32_t i0 = w.vertex(c - u - v, n, {0, 0});
            uint32_t i1 = w.vertex(c + u - v, n, {1, 0});
            uint32_t i2 = w.vertex(c + u + v, n, {1, 1});
            uint32_t i3 = w.vertex(c - u + v, n, {0, 1});
            w.quad(i0, i1, i2, i3);
        }
}

// A square bar from a to b, `halfWidth` thick, one side facing `across`.
void bar(MeshWriter& w, const Vec3& a, const Vec3& b, float halfWidth, float halfThickness,
         const Vec3& across) {
    const Vec3 along = b - a;
    const float length = glm::length(along);
    if (length < 1e-5f) return;
    Vec3 axes[3];
    axes[0] = along / length;
    axes[1] = glm::normalize(across - axes[0] * glm::dot(across, axes[0]));
    axes[2] = glm::cross(axes[0], axes[1]);
    orientedBox(w, (a + b) * 0.5f, axes, {length * 0.5f, halfThickness, halfWidth});
}

void append(Mesh& to, const Mesh& from) {
    const uint32_t base = static_cast<uint32_t>(to.vertices.size());
    to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
    for (uint32_t i : from.indices) to.indices.push_back(base + i);
}

}  // namespace

Mesh tyre(float radius, float width, int lugs, int segments) {
    Mesh m;
    if (!positive(radius) || !positive(width)) return m;
    lugs = std::clamp(lugs, 0, 128);
    const float depth = lugs ? radius * 0.06f : 0.0f;  // knobs stand this far out
    const float outer = radius - depth, wall = std::min(radius * 0.28f, outer * 0.9f);
    const float inner = outer - wall, h = width * 0.5f, shoulder = std::min(h * 0.45f, wall * 0.5f);
    // The carcass: a rounded section, tread outermost, sidewalls bulging a little.
    std::vector<Vec2> section;
    for (int i = 0; i <= 2; ++i) {  // upper shoulder, from sidewall to tread
        const float a = 0.5f * math::kPi * static_cast<float>(i) / 2.0f;
        section.push_back({outer - shoulder + shoulder * std::sin(a), h - shoulder + shoulder * std::cos(a)});
    }
    for (int i = 0; i <= 2; ++i) {  // lower shoulder
        const float a = 0.5f * math::kPi * static_cast<float>(i) / 2.0f;
        section.push_back(
            {outer - shoulder + shoulder * std::cos(a), -h + shoulder - shoulder * std::sin(a)});
    }
    section.push_back({inner, -h * 0.82f});
    section.push_back({inner, h * 0.82f});
    section.insert(section.begin(), Vec2(inner, h * 0.82f));
    m = lathe(section, segments);  // first and last point equal: a ring
    if (m.empty()) return m;
    m.subMeshes.clear();
    m.indices.reserve(m.indices.size() + static_cast<size_t>(lugs) * 2 * 36);
    MeshWriter w(m);
    // Two rows of knobs, staggered half a pitch, each a little block on the tread.
    const float pitch = 2.0f * math::kPi / static_cast<float>(std::max(lugs, 1));
    const float tangential = outer * pitch * 0.22f, axial = h * 0.32f;
    for (int row = 0; row < 2 && lugs; ++row)
        for (int i = 0; i < lugs; ++i) {
            const float phi = pitch * (static_cast<float>(i) + 0.5f * static_cast<float>(row));
            const Vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
            Vec3 axes[3] = {radial, Vec3(0, 1, 0), glm::cross(radial, Vec3(0, 1, 0))};
            const float y = (row ? -1.0f : 1.0f) * h * 0.42f;
            const float r = outer + depth * 0.5f - depth * 0.35f;
            orientedBox(w, radial * r + Vec3(0, y, 0), axes, {depth * 0.85f, axial, tangential});
        }
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

Mesh rim(float radius, float width, int spokes, float spokeWidth, int segments) {
    Mesh m;
    if (!positive(radius) || !positive(width)) return m;
    spokes = std::clamp(spokes, 0, 96);
    const float h = width * 0.5f, bandIn = radius * 0.86f;
    // The band: a channel section with a lip at each side.
    Mesh band = lathe({{radius, h},
                       {radius * 0.95f, h * 0.4f},
                       {radius * 0.95f, -h * 0.4f},
                       {radius, -h},
                       {bandIn, -h * 0.5f},
                       {bandIn, h * 0.5f},
                       {radius, h}},
                      segments);
    if (band.empty()) return m;
    m = std::move(band);
    m.subMeshes = {{0, static_cast<uint32_t>(m.indices.size())}};

    const bool wire = !positive(spokeWidth) || spokeWidth < radius * 0.05f;
    const float hubR = radius * (wire ? 0.16f : 0.24f), hubH = h * (wire ? 1.5f : 1.1f);
    const uint32_t start = static_cast<uint32_t>(m.indices.size());
    append(m, lathe({{0, hubH},
                     {hubR * 0.6f, hubH},
                     {hubR, hubH * 0.6f},
                     {hubR, -hubH * 0.6f},
                     {hubR * 0.6f, -hubH},
                     {0, -hubH}},
                    std::max(8, segments / 2)));
    MeshWriter w(m);
    for (int i = 0; i < spokes; ++i) {
        const float phi = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(spokes);
        const Vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
        const Vec3 tangent(-radial.z, 0.0f, radial.x);
        if (wire) {
            // Laced: each spoke leaves a hub flange (sides alternating) at a slant to the rim.
            const float side = i % 2 ? -1.0f : 1.0f;
            const float lean = (i / 2) % 2 ? -1.0f : 1.0f;
            const Vec3 atHub =
                radial * hubR * 0.9f + tangent * (hubR * 0.5f * lean) + Vec3(0, side * hubH * 0.7f, 0);
            const Vec3 atRim = radial * (bandIn + radius * 0.02f) + Vec3(0, side * h * 0.15f, 0);
            const float t = std::max(spokeWidth, radius * 0.012f) * 0.5f;
            bar(w, atHub, atRim, t, t, Vec3(0, 1, 0));
        } else {
            // Cast: a flat arm, a little narrower at the rim.
            bar(w, radial * hubR * 0.8f, radial * (bandIn + radius * 0.03f), spokeWidth * 0.5f, h * 0.3f,
                Vec3(0, 1, 0));
        }
    }
    m.subMeshes.push_back({start, static_cast<uint32_t>(m.indices.size()) - start});
    m.recalculateBounds();
    return m;
}

}  // namespace rf::meshes
