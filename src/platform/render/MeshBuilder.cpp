/*
 * Generates basic shapes, and a solid track from a 2D profile, as indexed triangles with normals
 * and texture coordinates. Each generator returns an empty mesh for sizes that are not positive
 * and finite; otherwise it writes through a MeshWriter, closes its material slots with endSubMesh
 * and computes the bounds last. MeshWriter turns each triangle towards its vertex normals, so a
 * wrong normal here also flips the face.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace rf::meshes {
namespace {

bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

int clampSegments(int n, int lo) {
    return n < lo ? lo : (n > 256 ? 256 : n);
}

// One flat face: `n` outward, `up` along the face; texture upright to someone looking at it.
void face(MeshWriter& w, const Vec3& center, const Vec3& n, const Vec3& up, float halfRight, float halfUp) {
    // n and up must be unit length and at right angles, or the face changes size. For n = -z and
    // up = +y this gives +x.
    Vec3 right = glm::cross(n, up);
    Vec3 r = right * halfRight, u = up * halfUp;
    uint32_t bl = w.vertex(center - r - u, n, {0, 1});
    uint32_t br = w.vertex(center + r - u, n, {1, 1});
    uint32_t tr = w.vertex(center + r + u, n, {1, 0});
    uint32_t tl = w.vertex(center - r + u, n, {0, 0});
    w.quad(bl, br, tr, tl);
}

// Rings of a surface of revolution about y, each ring (y, radius, normal in the r-y plane).
struct Ring {
    float y, radius;
    Vec2 normal;  // (radial, y)
};

// Needs at least two rings, since v divides by rings.size() - 1. Rings are joined in list order,
// and v runs from 0 at the first to 1 at the last.
void revolve(MeshWriter& w, const std::vector<Ring>& rings, int segments) {
    uint32_t first = 0;
    for (size_t i = 0; i < rings.size(); ++i) {
        // One vertex more than segments: the last repeats the first position with u = 1, so the
        // texture does not run backwards across the closing strip.
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
            Vec3 p = radial * rings[i].radius + Vec3(0, rings[i].y, 0);
            Vec3 n = glm::normalize(radial * rings[i].normal.x + Vec3(0, rings[i].normal.y, 0));
            uint32_t idx = w.vertex(
                p, n, {static_cast<float>(j) / segments, static_cast<float>(i) / (rings.size() - 1)});
            if (i == 0 && j == 0) first = idx;
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // Where a ring has radius 0, two corners coincide and one of the quad's triangles has
            // no area, so MeshWriter drops it. A sphere with 8 segments and 4 rings thus has 8 x
            // (1 + 2 + 2 + 1) = 48 triangles.
            uint32_t a = first + i * stride + j, b = a + stride, c = b + 1, d = a + 1;
            w.quad(a, b, c, d);
        }
}

void disc(MeshWriter& w, float y, float radius, float ny, int segments) {
    Vec3 n(0, ny, 0);
    uint32_t center = w.vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = 0;
    for (int j = 0; j <= segments; ++j) {
        float phi = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
        float c = std::cos(phi), s = std::sin(phi);
        uint32_t idx = w.vertex({c * radius, y, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        if (j == 0) first = idx;
    }
    for (int j = 0; j < segments; ++j) w.triangle(center, first + j, first + j + 1);
}

}  // namespace

Mesh box(const Vec3& size) {
    Mesh m;
    if (!positive(size.x) || !positive(size.y) || !positive(size.z)) return m;
    MeshWriter w(m);
    Vec3 h = size * 0.5f;
    // Four vertices per face, 24 in all, let each face keep its own flat normal. The half sizes
    // follow face's axes: for the x faces, right lies along z.
    face(w, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
    face(w, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
    face(w, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
    face(w, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
    face(w, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
    face(w, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

Mesh sphere(float radius, int segments, int rings) {
    Mesh m;
    if (!positive(radius)) return m;
    segments = clampSegments(segments, 3);
    rings = clampSegments(rings, 2);
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        float theta = math::kPi * static_cast<float>(i) / static_cast<float>(rings);
        // In float, sin(pi) is not exactly 0, so the pole radius is set to 0 outright for the pole
        // quads to collapse.
        float s = (i == 0 || i == rings) ? 0.0f : std::sin(theta), c = std::cos(theta);
        profile.push_back({radius * c, radius * s, {s, c}});
    }
    MeshWriter w(m);
    revolve(w, profile, segments);
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

// Slot 0 holds both caps and slot 1 the wall. The rims are written twice, with cap and wall
// normals, which keeps the edge sharp.
Mesh cylinder(float radius, float height, int segments) {
    Mesh m;
    if (!positive(radius) || !positive(height)) return m;
    segments = clampSegments(segments, 3);
    MeshWriter w(m);
    float h = height * 0.5f;
    disc(w, h, radius, 1.0f, segments);
    disc(w, -h, radius, -1.0f, segments);
    w.endSubMesh();
    revolve(w, {{h, radius, {1, 0}}, {-h, radius, {1, 0}}}, segments);
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

Mesh capsule(float radius, float height, int segments) {
    Mesh m;
    if (!positive(radius) || !positive(height)) return m;
    segments = clampSegments(segments, 3);
    // Height includes the caps: radius 0.5 and height 2 leave 0.5 of wall on either side of the
    // middle. When height is below twice the radius this is 0, and the result is a sphere taller
    // than asked.
    float halfStraight = std::max(0.0f, height * 0.5f - radius);
    const int quarter = std::max(2, segments / 4);
    std::vector<Ring> profile;
    for (int i = 0; i <= quarter; ++i) {  // top cap, pole to equator
        float theta = 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(quarter);
        profile.push_back({halfStraight + radius * std::cos(theta),
                           radius * std::sin(theta),
                           {std::sin(theta), std::cos(theta)}});
    }
    // The equator is written again at the lower height; the band between the two equators is the
    // straight wall.
    for (int i = 0; i <= quarter; ++i) {  // bottom cap, equator to pole
        float theta =
            0.5f * math::kPi + 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(quarter);
        float s = i == quarter ? 0.0f : std::sin(theta);  // the pole closes exactly
        profile.push_back({-halfStraight + radius * std::cos(theta), radius * s, {s, std::cos(theta)}});
    }
    MeshWriter w(m);
    revolve(w, profile, segments);
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

Mesh plane(const Vec2& size, int subdivisions) {
    Mesh m;
    if (!positive(size.x) || !positive(size.y)) return m;
    int n = clampSegments(subdivisions, 1);
    MeshWriter w(m);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            // Rows run from +z to -z, so v = 0 lies at the +z edge.
            float u = static_cast<float>(j) / n, v = static_cast<float>(i) / n;
            w.vertex({(u - 0.5f) * size.x, 0.0f, (0.5f - v) * size.y}, {0, 1, 0}, {u, v});
        }
    uint32_t stride = static_cast<uint32_t>(n + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j) {
            uint32_t a = i * stride + j;
            w.quad(a, a + 1, a + 1 + stride, a + stride);
        }
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

Mesh quad(const Vec2& size) {
    Mesh m;
    if (!positive(size.x) || !positive(size.y)) return m;
    MeshWriter w(m);
    // Faces -z only; the back has no triangles.
    face(w, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, size.x * 0.5f, size.y * 0.5f);
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

namespace {

// Drops points that are not finite or repeat the previous one.
std::vector<Vec2> cleanPoints(const std::vector<Vec2>& in) {
    std::vector<Vec2> out;
    for (const Vec2& p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Compares with the last kept point, so tiny steps add up until one is kept, and
        // neighbours stay far enough apart for leftNormal to normalize.
        if (!out.empty() && glm::length(p - out.back()) < 1e-4f) continue;
        out.push_back(p);
    }
    return out;
}

// Turns the direction a quarter turn anticlockwise: a step along +x gives +y. The points must
// differ.
Vec2 leftNormal(const Vec2& a, const Vec2& b) {
    Vec2 d = glm::normalize(b - a);
    return {-d.y, d.x};
}

}  // namespace

// Sweeps the profile line across the width. The riding surface faces left of the direction of
// travel, so points must run towards +x for it to face up. Slot 0 is that surface; sides,
// underside and end caps share slot 1.
Mesh track(const TrackProfile& profile) {
    Mesh m;
    std::vector<Vec2> pts = cleanPoints(profile.points);
    if (pts.size() < 2 || !positive(profile.width)) return m;
    const float thickness = positive(profile.thickness) ? profile.thickness : 0.01f;
    const bool floor = profile.hasFloor && std::isfinite(profile.floorY);
    const size_t n = pts.size();
    const float zNear = -profile.width * 0.5f, zFar = profile.width * 0.5f;

    std::vector<Vec2> segNormal(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) segNormal[i] = leftNormal(pts[i], pts[i + 1]);

    // Per point: the averaged normal, and whether the surface bends smoothly there.
    constexpr float kCreaseCos = 0.819f;  // about 35 degrees
    std::vector<Vec2> pointNormal(n);
    std::vector<bool> smooth(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (i == 0)
            pointNormal[i] = segNormal[0];
        else if (i == n - 1)
            pointNormal[i] = segNormal[n - 2];
        else {
            Vec2 sum = segNormal[i - 1] + segNormal[i];
            // A full reversal makes the two normals cancel; the next segment's normal then stands
            // in.
            pointNormal[i] = glm::length(sum) > 1e-4f ? glm::normalize(sum) : segNormal[i];
            // A 30 degree bend (cosine 0.866) is smooth, while a 45 degree one (0.707) keeps a
            // hard edge.
            smooth[i] = glm::dot(segNormal[i - 1], segNormal[i]) > kCreaseCos;
        }
    }

    // The underside under each point: mitred along the normal, or straight down to the floor.
    std::vector<Vec2> bottom(n);
    for (size_t i = 0; i < n; ++i) {
        if (floor) {
            // Where the track dips to the floor or below, the underside stays 0.01 under it: floor
            // 0 and a point at y = -2 give -2.01.
            bottom[i] = {pts[i].x, std::min(profile.floorY, pts[i].y - 0.01f)};
            continue;
        }
        float miter = thickness;
        if (i > 0 && i < n - 1) {
            // c is the cosine of half the bend, and dividing by it keeps the slab at full
            // thickness along both segments. A 90 degree bend gives c = 0.707 and a miter of 1.41
            // times the thickness; the cap allows about 2.94 times.
            float c = glm::dot(pointNormal[i], segNormal[i]);
            miter = thickness / std::max(c, 0.34f);  // caps the spike at sharp corners
        }
        bottom[i] = pts[i] - pointNormal[i] * miter;
    }

    MeshWriter w(m);
    // Riding surface: u runs along the track in world units, v across it.
    float along = 0.0f;
    for (size_t s = 0; s + 1 < n; ++s) {
        float len = glm::length(pts[s + 1] - pts[s]);
        // Segments do not share vertices. At a smooth point both use the averaged normal and shade
        // as one curve; at a crease each keeps its own.
        Vec2 n0 = smooth[s] ? pointNormal[s] : segNormal[s];
        Vec2 n1 = smooth[s + 1] ? pointNormal[s + 1] : segNormal[s];
        Vec3 N0(n0, 0), N1(n1, 0);
        uint32_t a = w.vertex({pts[s], zNear}, N0, {along, 0});
        uint32_t b = w.vertex({pts[s + 1], zNear}, N1, {along + len, 0});
        uint32_t c = w.vertex({pts[s + 1], zFar}, N1, {along + len, profile.width});
        uint32_t d = w.vertex({pts[s], zFar}, N0, {along, profile.width});
        w.quad(a, b, c, d);
        along += len;
    }
    w.endSubMesh();

    // Near and far sides: flat faces between the top line and the underside.
    for (float z : {zNear, zFar}) {
        Vec3 sideN(0, 0, z < 0 ? -1.0f : 1.0f);
        for (size_t s = 0; s + 1 < n; ++s) {
            uint32_t a = w.vertex({pts[s], z}, sideN, pts[s]);
            uint32_t b = w.vertex({pts[s + 1], z}, sideN, pts[s + 1]);
            uint32_t c = w.vertex({bottom[s + 1], z}, sideN, bottom[s + 1]);
            uint32_t d = w.vertex({bottom[s], z}, sideN, bottom[s]);
            w.quad(a, b, c, d);
        }
    }
    // Underside, facing away from the riding surface.
    for (size_t s = 0; s + 1 < n; ++s) {
        Vec2 e = bottom[s + 1] - bottom[s];
        // Underside points can meet, as below a vertical piece standing on a floor. There is then
        // no face to draw, and leftNormal would normalize a zero vector.
        if (glm::length(e) < 1e-5f) continue;
        Vec3 down(-leftNormal(bottom[s], bottom[s + 1]), 0);
        uint32_t a = w.vertex({bottom[s], zNear}, down, {bottom[s].x, 0});
        uint32_t b = w.vertex({bottom[s + 1], zNear}, down, {bottom[s + 1].x, 0});
        uint32_t c = w.vertex({bottom[s + 1], zFar}, down, {bottom[s + 1].x, profile.width});
        uint32_t d = w.vertex({bottom[s], zFar}, down, {bottom[s].x, profile.width});
        w.quad(a, b, c, d);
    }
    // End caps close the solid.
    auto cap = [&](size_t i, Vec2 away) {
        // The cap lies in the plane of z and the top-to-bottom edge; face it away from the track.
        Vec2 edge = bottom[i] - pts[i];
        // On a level slab the edge points down and this gives +x; at the start of a track running
        // towards +x, away is -x and the sign flips.
        Vec2 planeN = glm::normalize(Vec2(-edge.y, edge.x));
        if (glm::dot(planeN, away) < 0.0f) planeN = -planeN;
        Vec3 N(planeN, 0);
        uint32_t a = w.vertex({pts[i], zNear}, N, {0, 0});
        uint32_t b = w.vertex({pts[i], zFar}, N, {profile.width, 0});
        uint32_t c = w.vertex({bottom[i], zFar}, N, {profile.width, thickness});
        uint32_t d = w.vertex({bottom[i], zNear}, N, {0, thickness});
        w.quad(a, b, c, d);
    };
    cap(0, pts[0] - pts[1]);
    cap(n - 1, pts[n - 1] - pts[n - 2]);
    w.endSubMesh();
    m.recalculateBounds();
    return m;
}

}  // namespace rf::meshes
