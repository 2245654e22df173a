// Meshes swept from a line: tubes along a path, profiles revolved about an axis, outlines pushed
// out into slabs.
#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace rf::meshes {
namespace {

bool finite(const Vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool finite(const Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}
int clampSegments(int n, int lo) {
    return std::clamp(n, lo, 256);
}

// Any unit vector at right angles to `d`.
Vec3 perpendicular(const Vec3& d) {
    Vec3 other = std::fabs(d.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, other));
}

// Turns `v` by the rotation that takes unit `from` to unit `to` (keeps a tube's rings from
// twisting round the bends).
Vec3 carry(const Vec3& v, const Vec3& from, const Vec3& to) {
    Vec3 axis = glm::cross(from, to);
    float s = glm::length(axis), c = glm::dot(from, to);
    if (s < 1e-6f) return v;
    axis /= s;
    return v * c + glm::cross(axis, v) * s + axis * glm::dot(axis, v) * (1.0f - c);
}

void fan(MeshWriter& w, const Vec3& center, const std::vector<Vec3>& ring, const Vec3& normal) {
    uint32_t c = w.vertex(center, normal, {0.5f, 0.5f});
    uint32_t first = 0;
    for (size_t j = 0; j < ring.size(); ++j) {
        uint32_t idx = w.vertex(ring[j], normal, {0, 0});
        if (j == 0) first = idx;
    }
    const uint32_t n = static_cast<uint32_t>(ring.size());
    for (uint32_t j = 0; j < n; ++j) w.triangle(c, first + j, first + (j + 1) % n);
}

float signedArea(const std::vector<Vec2>& poly) {
    float a = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 &p = poly[i], &q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5f * a;
}

float cross2(const Vec2& a, const Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return cross2(b - a, p - a) >= 0.0f && cross2(c - b, p - b) >= 0.0f && cross2(a - c, p - c) >= 0.0f;
}

// Triangles covering a simple counter-clockwise polygon (ear clipping), as index triples.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& poly) {
    std::vector<uint32_t> out, left(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<uint32_t>(i);
    size_t guard = 0;
    while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                     ic = left[(i + 1) % left.size()];
            const Vec2 &a = poly[ia], &b = poly[ib], &c = poly[ic];
            if (cross2(b - a, c - b) <= 0.0f) continue;  // a reflex corner is no ear
            bool empty = true;
            for (uint32_t k : left)
                if (k != ia && k != ib && k != ic && insideTriangle(poly[k], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: what is left goes out as a fan
    }
    for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

}  // namespace

Mesh tube(const std::vector<Vec3>& points, float radius, const std::vector<float>& radii, int segments) {
    Mesh m;
    const bool perPoint = !radii.empty();
    if (perPoint && radii.size() != points.size()) return m;
    std::vector<Vec3> pts;
    std::vector<float> rs;
    for (size_t i = 0; i < points.size(); ++i) {
        const float r = perPoint ? radii[i] : radius;
        if (!finite(points[i]) || !positive(r)) continue;
        if (!pts.empty() && glm::length(points[i] - pts.back()) < 1e-4f) continue;
        pts.push_back(points[i]);
        rs.push_back(r);
    }
    if (pts.size() < 2) return m;
    segments = clampSegments(segments, 3);
    const size_t n = pts.size();

    // Each ring lies in the plane that halves its bend, so neighbouring straight runs meet.
    std::vector<std::vector<Vec3>> rings(n), normals(n);
    Vec3 dirIn = glm::normalize(pts[1] - pts[0]);
    Vec3 side = perpendicular(dirIn);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 dirOut = i + 1 < n ? glm::normalize(pts[i + 1] - pts[i]) : dirIn;
        Vec3 plane = dirIn + dirOut;
        plane = glm::length(plane) > 1e-4f ? glm::normalize(plane) : dirOut;
        const Vec3 up = glm::cross(dirIn, side);
        const float along = std::max(glm::dot(dirIn, plane), 0.3f);  // caps the spike of a hairpin
        for (int j = 0; j < segments; ++j) {
            const float phi = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
            const Vec3 radial = side * std::cos(phi) + up * std::sin(phi);
            Vec3 p = radial * rs[i];
            p -= dirIn * (glm::dot(p, plane) / along);
            rings[i].push_back(pts[i] + p);
            // The two runs' normals there mirror each other in the ring's plane: their mean lies in it.
            const Vec3 smooth = radial - plane * glm::dot(radial, plane);
            normals[i].push_back(glm::length(smooth) > 1e-4f ? glm::normalize(smooth) : radial);
        }
        side = glm::normalize(carry(side, dirIn, dirOut));
        dirIn = dirOut;
    }

    MeshWriter w(m);
    std::vector<uint32_t> first(n);
    float v = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) v += glm::length(pts[i] - pts[i - 1]);
        for (int j = 0; j <= segments; ++j) {
            const int k = j % segments;
            uint32_t idx = w.vertex(rings[i][k], normals[i][k], {static_cast<float>(j) / segments, v});
            if (j == 0) first[i] = idx;
        }
    }
    for (size_t i = 0; i + 1 < n; ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
            w.quad(first[i] + j, first[i] + j + 1, first[i + 1] + j + 1, first[i + 1] + j);
    fan(w, pts[0], rings[0], glm::normalize(pts[0] - pts[1]));
    fan(w, pts[n - 1], rings[n - 1], glm::normalize(pts[n - 1] - pts[n - 2]));
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

Mesh lathe(const std::vector<Vec2>& profile, int segments) {
    Mesh m;
    std::vector<Vec2> pts;
    for (const Vec2& p : profile) {
        if (!finite(p) || p.x < 0.0f) continue;
        if (!pts.empty() && glm::length(p - pts.back()) < 1e-5f) continue;
        pts.push_back(p);
    }
    const bool ring = pts.size() > 2 && glm::length(pts.front() - pts.back()) < 1e-5f;
    if (ring) pts.pop_back();
    if (pts.size() < 2) return m;
    segments = clampSegments(segments, 3);

    // Closed along the axis (or round the ring), the outline must turn clockwise in (radius, y)
    // for its left-hand normals to face outward.
    std::vector<Vec2> loop = pts;
    if (!ring) {
        if (pts.back().x > 0.0f) loop.push_back({0.0f, pts.back().y});
        if (pts.front().x > 0.0f) loop.push_back({0.0f, pts.front().y});
    }
    if (signedArea(loop) > 0.0f) std::reverse(pts.begin(), pts.end());
    if (std::fabs(signedArea(loop)) < 1e-10f) return m;

    const size_t count = pts.size(), edges = ring ? count : count - 1;
    auto edgeNormal = [&](size_t e) {
        Vec2 d = glm::normalize(pts[(e + 1) % count] - pts[e]);
        return Vec2(-d.y, d.x);
    };
    constexpr float kCreaseCos = 0.766f;  // about 40 degrees
    MeshWriter w(m);
    for (size_t e = 0; e < edges; ++e) {
        const Vec2 a = pts[e], b = pts[(e + 1) % count], n = edgeNormal(e);
        // Each end shares the neighbouring edge's normal where the profile bends gently.
        auto endNormal = [&](bool atStart) {
            const bool hasNeighbour = ring || (atStart ? e > 0 : e + 1 < edges);
            if (!hasNeighbour) return n;
            const Vec2 other = edgeNormal(atStart ? (e + edges - 1) % edges : (e + 1) % edges);
            return glm::dot(n, other) > kCreaseCos ? glm::normalize(n + other) : n;
        };
        const Vec2 na = endNormal(true), nb = endNormal(false);
        uint32_t firstA = 0, firstB = 0;
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
            const Vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
            const float u = static_cast<float>(j) / segments;
            uint32_t ia = w.vertex(radial * a.x + Vec3(0, a.y, 0),
                                   glm::normalize(radial * na.x + Vec3(0, na.y, 0)), {u, a.y});
            uint32_t ib = w.vertex(radial * b.x + Vec3(0, b.y, 0),
                                   glm::normalize(radial * nb.x + Vec3(0, nb.y, 0)), {u, b.y});
            if (j == 0) firstA = ia, firstB = ib;
        }
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            const uint32_t a0 = firstA + 2 * j, b0 = firstB + 2 * j;
            w.quad(a0, a0 + 2, b0 + 2, b0);
        }
    }
    if (!ring) {
        auto cap = [&](const Vec2& p, float ny) {
            std::vector<Vec3> circle;
            for (int j = 0; j < segments; ++j) {
                const float phi = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
                circle.push_back({std::cos(phi) * p.x, p.y, std::sin(phi) * p.x});
            }
            fan(w, {0, p.y, 0}, circle, {0, ny, 0});
        };
        // After the turn above the profile runs from its top end to its bottom end.
        if (pts.front().x > 0.0f) cap(pts.front(), pts.front().y >= pts.back().y ? 1.0f : -1.0f);
        if (pts.back().x > 0.0f) cap(pts.back(), pts.back().y > pts.front().y ? 1.0f : -1.0f);
    }
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

Mesh extrude(const std::vector<Vec2>& outline, float depth, float bevel, float taper) {
    Mesh m;
    std::vector<Vec2> pts;
    for (const Vec2& p : outline) {
        if (!finite(p)) continue;
        if (!pts.empty() && glm::length(p - pts.back()) < 1e-5f) continue;
        pts.push_back(p);
    }
    while (pts.size() > 2 && glm::length(pts.front() - pts.back()) < 1e-5f) pts.pop_back();
    if (pts.size() < 3 || !positive(depth) || std::fabs(signedArea(pts)) < 1e-8f) return m;
    if (signedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
    if (!std::isfinite(bevel) || bevel < 0.0f) bevel = 0.0f;
    if (!positive(taper)) taper = 1.0f;
    taper = std::min(taper, 1.0f);
    const size_t n = pts.size();

    float minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    const float spanY = std::max(maxY - minY, 1e-5f);
    const float half = depth * 0.5f;
    bevel = std::min(bevel, half * 0.9f);
    // The half-depth at a height, and how fast it grows with height (for the faces' normals).
    auto halfDepth = [&](float y) { return half * (taper + (1.0f - taper) * (y - minY) / spanY); };
    const float slope = half * (1.0f - taper) / spanY;

    std::vector<Vec2> edgeN(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 d = glm::normalize(pts[(i + 1) % n] - pts[i]);
        edgeN[i] = {d.y, -d.x};  // outward for a counter-clockwise outline
    }
    // Corner offsets: how a point moves inward when the outline shrinks by one unit.
    std::vector<Vec2> inward(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = edgeN[(i + n - 1) % n], b = edgeN[i];
        Vec2 mid = a + b;
        mid = glm::length(mid) > 1e-4f ? glm::normalize(mid) : b;
        inward[i] = -mid / std::max(glm::dot(mid, b), 0.5f);
    }
    // Bands from the front face round the bevel to the back face: (inset, z fraction of depth).
    struct Band {
        float inset, zFromFace, sinA, cosA;  // cosA: the normal's z part, negative on the front
        bool front;
    };
    std::vector<Band> bands;
    // Two steps round a small bevel; a wide one (a rider's body) gets a third.
    const int bevelSteps = bevel <= 0.0f ? 0 : (bevel < 0.05f ? 2 : 3);
    for (int k = 0; k <= bevelSteps; ++k) {
        const float a = bevelSteps ? 0.5f * math::kPi * static_cast<float>(k) / bevelSteps : 0.5f * math::kPi;
        bands.push_back(
            {bevel * (1.0f - std::sin(a)), bevel * (1.0f - std::cos(a)), std::sin(a), std::cos(a), false});
    }
    std::vector<Band> all;  // front face (z < 0) to back face
    for (const Band& b : bands) all.push_back({b.inset, b.zFromFace, b.sinA, -b.cosA, true});
    for (auto it = bands.rbegin(); it != bands.rend(); ++it)
        all.push_back({it->inset, it->zFromFace, it->sinA, it->cosA, false});

    auto place = [&](size_t i, const Band& b) {
        const Vec2 p = pts[i] + inward[i] * b.inset;
        const float h = halfDepth(p.y) - b.zFromFace;
        return Vec3(p, b.front ? -h : h);
    };
    constexpr float kCreaseCos = 0.82f;  // about 35 degrees
    MeshWriter w(m);
    for (size_t e = 0; e < n; ++e) {
        const size_t i0 = e, i1 = (e + 1) % n;
        auto sideNormal = [&](bool start) {
            const Vec2 other = start ? edgeN[(e + n - 1) % n] : edgeN[i1];
            return glm::dot(edgeN[e], other) > kCreaseCos ? glm::normalize(edgeN[e] + other) : edgeN[e];
        };
        const Vec2 n0 = sideNormal(true), n1 = sideNormal(false);
        for (size_t k = 0; k + 1 < all.size(); ++k) {
            const Band &ba = all[k], &bb = all[k + 1];
            auto normal = [&](const Vec2& nxy, const Band& b) {
                return glm::normalize(Vec3(nxy * b.sinA, b.cosA));
            };
            uint32_t a = w.vertex(place(i0, ba), normal(n0, ba), {0, 0});
            uint32_t b = w.vertex(place(i1, ba), normal(n1, ba), {1, 0});
            uint32_t c = w.vertex(place(i1, bb), normal(n1, bb), {1, 1});
            uint32_t d = w.vertex(place(i0, bb), normal(n0, bb), {0, 1});
            w.quad(a, b, c, d);
        }
    }
    // The two faces: the outline shrunk by the bevel, split into triangles.
    std::vector<Vec2> face(n);
    for (size_t i = 0; i < n; ++i) face[i] = pts[i] + inward[i] * bevel;
    const std::vector<uint32_t> tris = triangulate(face);
    for (float sign : {-1.0f, 1.0f}) {
        const Vec3 normal = glm::normalize(Vec3(0, -slope * sign, 1.0f) * sign);
        const Band& b = sign < 0 ? all.front() : all.back();
        uint32_t base = 0;
        for (size_t i = 0; i < n; ++i) {
            const Vec3 p = place(i, b);
            uint32_t idx = w.vertex(p, normal, {(p.x - pts[0].x), p.y - minY});
            if (i == 0) base = idx;
        }
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            w.triangle(base + tris[t], base + tris[t + 1], base + tris[t + 2]);
    }
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

}  // namespace rf::meshes
