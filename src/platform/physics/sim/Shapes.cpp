/*
 * Turns a collider's shape description into a Bullet shape with volume, centroid and inertia per
 * unit mass, then tests points against it and draws its outline. buildShape fills the collider
 * record and must run before the other two, which read it. Boxes, spheres and capsules use closed
 * formulas; meshes are measured through their convex hull, cut into tetrahedra. Mesh input that
 * cannot be used ends in an empty shape, not a null one, so the real shape can differ from the
 * described kind.
 */
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/sim/BulletCore.h"

namespace rf::physics {

namespace {
constexpr float kMinExtent = 1e-4f;
constexpr float kPi = 3.14159265358979f;

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// A size of -2 counts as 2, while zero and non-finite values become 0.0001, so no primitive is
// built with a zero extent.
float positive(float v) {
    return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent;
}

btMatrix3x3 diagonal(float x, float y, float z) {
    return btMatrix3x3(x, 0, 0, 0, y, 0, 0, 0, z);
}

// Scaled points of a mesh, or false when the mesh is unusable.
bool meshPoints(const ShapeSpec& s, std::vector<btVector3>& points) {
    if (!s.mesh || s.mesh->vertices.empty()) return false;
    points.clear();
    points.reserve(s.mesh->vertices.size());
    for (const Vec3& v : s.mesh->vertices) {
        // One bad vertex rejects the whole mesh, since it would spoil the bounds and the hull.
        if (!finite(v)) return false;
        points.push_back(toBt(v * s.meshScale));
    }
    return true;
}

// buildTriangleMesh hands the indices to Bullet unchecked, so this has to pass first.
bool meshIndicesValid(const PhysicsMesh& m) {
    if (m.indices.empty() || m.indices.size() % 3 != 0) return false;
    for (uint32_t i : m.indices)
        if (i >= m.vertices.size()) return false;
    return true;
}

// Exact volume, centroid and inertia of the convex hull of `points` (tetrahedra from an inner point).
ShapeMass hullMass(const std::vector<btVector3>& points) {
    ShapeMass result;
    btConvexHullComputer hull;
    hull.compute(&points[0].x(), sizeof(btVector3), static_cast<int>(points.size()), 0, 0);
    // Nothing with fewer than four corners or four faces encloses a volume.
    if (hull.vertices.size() < 4 || hull.faces.size() < 4) return result;
    // The average of the corners lies inside the hull. Measuring from it keeps the numbers small
    // when the mesh is far from its origin.
    btVector3 inner(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i) inner += hull.vertices[i];
    inner /= btScalar(hull.vertices.size());

    double volume = 0;
    btVector3 firstMoment(0, 0, 0);
    double cov[3][3] = {};
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* start = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = start->getNextEdgeOfFace();
        const btVector3 a = hull.vertices[start->getSourceVertex()] - inner;
        // Fans out triangles from the face's first corner: a square 0,1,2,3 gives (0,1,2) and
        // (0,2,3). The walk ends at the edge that leads back to the start.
        while (e->getTargetVertex() != start->getSourceVertex()) {
            const btVector3 b = hull.vertices[e->getSourceVertex()] - inner;
            const btVector3 c = hull.vertices[e->getTargetVertex()] - inner;
            // Corners (1,0,0), (0,1,0) and (0,0,1) give det 1 and a volume of 1/6.
            const double det = a.dot(b.cross(c));  // six times the signed volume
            volume += det / 6.0;
            // A tetrahedron's centroid is (a + b + c) / 4, as its fourth corner is the origin
            // here; times det / 6 that makes det / 24.
            firstMoment += (a + b + c) * btScalar(det / 24.0);
            const btVector3 sum = a + b + c;
            const btVector3* v[3] = {&a, &b, &c};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    // Integral of x_i * x_j over the tetrahedron. For the unit corner and i = j =
                    // 0, sum and corners add 1 each, so the result is 2/120 = 1/60.
                    double s = sum[i] * sum[j];
                    for (auto* p : v) s += (*p)[i] * (*p)[j];
                    cov[i][j] += det / 120.0 * s;
                }
            e = e->getNextEdgeOfFace();
        }
    }
    // Signed sums: inward-wound faces flip volume, moment and covariance together.
    if (std::fabs(volume) < 1e-12) return result;
    const btVector3 com = firstMoment / btScalar(volume);
    double covCom[3][3];
    // Dividing by the volume makes this per unit mass, and subtracting the centroid's products
    // moves it from the inner point to the centre of mass.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) covCom[i][j] = cov[i][j] / volume - com[i] * com[j];
    const double trace = covCom[0][0] + covCom[1][1] + covCom[2][2];
    btMatrix3x3 inertia;
    // Turns covariance into inertia: the x moment becomes the y and z spreads added together, and
    // off-diagonal terms change sign.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inertia[i][j] = btScalar((i == j ? trace : 0.0) - covCom[i][j]);
    result.volume = static_cast<float>(std::fabs(volume));
    // The sums were taken from the inner point, so it is added back to return to shape
    // coordinates.
    result.centroid = toVec(com + inner);
    result.unitInertia = inertia;
    return result;
}

// Leaves a valid shape object that collides with nothing, so the pointer is not null after a
// failed build.
void setEmpty(ColliderRec& c) {
    c.shape = std::make_unique<btEmptyShape>();
    c.mass = ShapeMass{};
    c.inscribedRadius = 0.0f;
    c.concave = false;
}

// The caller must pass at least one point, as the first element's address is taken.
void buildConvexHull(ColliderRec& c, const std::vector<btVector3>& points) {
    auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), static_cast<int>(points.size()),
                                                    sizeof(btVector3));
    hull->optimizeConvexHull();
    // Prepares the faces that appendShapeOutline draws; without them the hull would have no
    // outline. It follows the optimising step so that the faces come from the reduced points.
    hull->initializePolyhedralFeatures();
    hull->setMargin(0.01f);
    btVector3 lo, hi;
    hull->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    // Half the shortest side of the bounding box, an estimate from the bounds and not from the
    // faces.
    c.inscribedRadius = 0.5f * static_cast<float>(extent[extent.minAxis()]);
    // Mass comes from the given points, so the collision margin does not add to the volume.
    c.mass = hullMass(points);
    c.shape = std::move(hull);
}

void buildTriangleMesh(ColliderRec& c) {
    const PhysicsMesh& m = *c.desc.shape.mesh;
    const Vec3 s = c.desc.shape.meshScale;
    // True for an odd number of negative factors: (-1,1,1) mirrors the mesh, while (-1,-1,1) only
    // turns it.
    const bool mirrored = ((s.x < 0) != (s.y < 0)) != (s.z < 0);
    c.meshVertices.clear();
    c.meshVertices.reserve(m.vertices.size() * 3);
    for (const Vec3& v : m.vertices) {
        const Vec3 p = v * s;
        c.meshVertices.insert(c.meshVertices.end(), {p.x, p.y, p.z});
    }
    c.meshIndices.assign(m.indices.begin(), m.indices.end());
    // Mirroring reverses the winding. Swapping two corners restores it, so front faces stay in
    // front for raycasts that skip back faces.
    if (mirrored)
        for (size_t i = 0; i + 2 < c.meshIndices.size(); i += 3)
            std::swap(c.meshIndices[i + 1], c.meshIndices[i + 2]);
    // Bullet keeps pointers into these vectors and does not copy them. They must stay alive and
    // unchanged for as long as the shape is in use.
    c.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(m.vertices.size()), c.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArrays.get(), true);
    c.concave = true;
    c.inscribedRadius = 0.0f;
    // The mass is that of the convex hull, so hollows in the mesh count as filled.
    std::vector<btVector3> points;
    meshPoints(c.desc.shape, points);
    c.mass = hullMass(points);
}
}  // namespace

// Rebuilds shape, mass and inscribed radius from the description. onDynamicBody matters only for
// triangle meshes, which then become convex hulls.
void buildShape(ColliderRec& c, bool onDynamicBody) {
    const ShapeSpec& s = c.desc.shape;
    c.meshArrays.reset();
    c.meshBase.reset();
    c.concave = false;
    switch (s.kind) {
        case ShapeKind::Box: {
            // The description gives full edge lengths, while Bullet takes half of them.
            const float hx = positive(s.size.x) * 0.5f, hy = positive(s.size.y) * 0.5f,
                        hz = positive(s.size.z) * 0.5f;
            auto box = std::make_unique<btBoxShape>(btVector3(hx, hy, hz));
            // The margin lies inside the box, so the outer size stays the same. Half extents of
            // 0.5 give 0.04, but a half thickness of 0.05 gives only 0.01, which stops a thin box
            // from being mostly margin.
            box->setMargin(std::min(0.04f, 0.2f * std::min({hx, hy, hz})));
            c.shape = std::move(box);
            c.mass.volume = 8.0f * hx * hy * hz;
            c.mass.centroid = Vec3(0.0f);
            // With full sides the factor is 1/12; with half sides it becomes 1/3.
            c.mass.unitInertia =
                diagonal((hy * hy + hz * hz) / 3, (hx * hx + hz * hz) / 3, (hx * hx + hy * hy) / 3);
            c.inscribedRadius = std::min({hx, hy, hz});
            return;
        }
        case ShapeKind::Sphere: {
            const float r = positive(s.radius);
            c.shape = std::make_unique<btSphereShape>(r);
            c.mass.volume = 4.0f / 3.0f * kPi * r * r * r;
            c.mass.centroid = Vec3(0.0f);
            const float i = 0.4f * r * r;
            c.mass.unitInertia = diagonal(i, i, i);
            c.inscribedRadius = r;
            return;
        }
        case ShapeKind::Capsule: {
            const float r = positive(s.radius);
            // The described height includes both caps, while Bullet wants the distance between
            // their centres: height 2 with radius 0.5 gives 1. Anything shorter than the two caps
            // gives 0, which is a sphere.
            const float h = std::max(0.0f, (std::isfinite(s.height) ? std::fabs(s.height) : 0.0f) - 2.0f * r);
            const int axis = std::clamp(s.axis, 0, 2);
            if (axis == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 2)
                c.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                c.shape = std::make_unique<btCapsuleShape>(r, h);
            // Solid capsule: a cylinder plus two hemispheres, mass shared by volume.
            const float vCyl = kPi * r * r * h, vSph = 4.0f / 3.0f * kPi * r * r * r;
            const float v = vCyl + vSph;
            const float mc = vCyl / v, ms = vSph / v;
            const float along = mc * r * r / 2 + ms * 2 * r * r / 5;
            // The last terms move the hemispheres out from the middle; 3 * h * r / 8 is there
            // because a hemisphere's centroid lies 3r/8 from its flat side. At h = 0 both moments
            // fall to the sphere's 2r²/5.
            const float across =
                mc * (h * h / 12 + r * r / 4) + ms * (2 * r * r / 5 + h * h / 4 + 3 * h * r / 8);
            c.mass.volume = v;
            c.mass.centroid = Vec3(0.0f);
            // The capsule's own axis gets the smaller moment, the other two the larger.
            c.mass.unitInertia =
                diagonal(axis == 0 ? along : across, axis == 1 ? along : across, axis == 2 ? along : across);
            c.inscribedRadius = r;
            return;
        }
        case ShapeKind::ConvexMesh:
        case ShapeKind::TriangleMesh: {
            std::vector<btVector3> points;
            if (!s.mesh) {  // not given yet
                setEmpty(c);
                return;
            }
            if (!finite(s.meshScale) || !meshPoints(s, points)) {
                log::error("physics: mesh collider has no usable vertices; it collides with nothing");
                setEmpty(c);
                return;
            }
            // Bullet's triangle mesh shape is meant for objects that do not move dynamically.
            const bool wantConcave = s.kind == ShapeKind::TriangleMesh && !onDynamicBody;
            if (wantConcave) {
                // Checked only on this path, because the convex one uses the points and ignores
                // the triangles.
                if (!meshIndicesValid(*s.mesh)) {
                    log::error("physics: mesh collider has a broken triangle list; it collides with nothing");
                    setEmpty(c);
                    return;
                }
                buildTriangleMesh(c);
                return;
            }
            if (s.kind == ShapeKind::TriangleMesh)
                log::warn("physics: a non-convex mesh collider on a moving body is treated as convex");
            buildConvexHull(c, points);
            return;
        }
    }
    setEmpty(c);
}

// Points on the surface of a box, sphere or capsule count as inside. The casts rely on the shape
// having been built from the present description.
bool shapeContainsPoint(const ColliderRec& c, const btTransform& shapeWorld, const btVector3& p) {
    const btVector3 local = shapeWorld.invXform(p);
    const ShapeSpec& s = c.desc.shape;
    switch (s.kind) {
        case ShapeKind::Box: {
            const btVector3 h = static_cast<const btBoxShape*>(c.shape.get())->getHalfExtentsWithMargin();
            return std::fabs(local.x()) <= h.x() && std::fabs(local.y()) <= h.y() &&
                   std::fabs(local.z()) <= h.z();
        }
        case ShapeKind::Sphere: {
            const btScalar r = static_cast<const btSphereShape*>(c.shape.get())->getRadius();
            return local.length2() <= r * r;
        }
        case ShapeKind::Capsule: {
            const auto* cap = static_cast<const btCapsuleShape*>(c.shape.get());
            const int up = cap->getUpAxis();
            const btScalar half = cap->getHalfHeight();
            btVector3 q = local;
            // Removes the part along the core segment, leaving the offset from its nearest point.
            // With half 1, a height of 1.3 leaves 0.3 and a height of 0.4 leaves 0.
            q[up] -= std::clamp(local[up], -half, half);
            return q.length2() <= cap->getRadius() * cap->getRadius();
        }
        case ShapeKind::ConvexMesh:
        case ShapeKind::TriangleMesh: {
            // A triangle surface has no inside, and an empty shape is not convex, so both answer
            // no before the cast.
            if (c.concave || !c.shape->isConvex()) return false;
            btGjkEpaSolver2::sResults results;
            // Takes the world point and the shape's transform, not the local point; a negative
            // distance means inside.
            return btGjkEpaSolver2::SignedDistance(p, 0, static_cast<const btConvexShape*>(c.shape.get()),
                                                   shapeWorld, results) < 0;
        }
    }
    return false;
}

namespace {
void line(std::vector<PhysicsDebugLine>& out, const btTransform& t, const btVector3& a, const btVector3& b,
          const Color& color) {
    out.push_back({toVec(t * a), toVec(t * b), color});
}

void circle(std::vector<PhysicsDebugLine>& out, const btTransform& t, const btVector3& centre, int axis,
            btScalar r, const Color& color, btScalar from = 0, btScalar to = 2 * kPi) {
    constexpr int kSegments = 24;
    // The circle lies in the plane of the next two axes in cyclic order. Angle 0 points along u
    // and a quarter turn along v, which the capsule's half circles depend on.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto at = [&](btScalar angle) {
        btVector3 p = centre;
        p[u] += r * std::cos(angle);
        p[v] += r * std::sin(angle);
        return p;
    };
    for (int i = 0; i < kSegments; ++i) {
        // An arc gets the same 24 pieces as a full circle, so shorter arcs are drawn finer.
        const btScalar a0 = from + (to - from) * i / kSegments, a1 = from + (to - from) * (i + 1) / kSegments;
        line(out, t, at(a0), at(a1), color);
    }
}
}  // namespace

void appendShapeOutline(const ColliderRec& c, const btTransform& t, const Color& color,
                        std::vector<PhysicsDebugLine>& out) {
    switch (c.desc.shape.kind) {
        case ShapeKind::Box: {
            // The described kind alone does not prove the type, so the real shape is checked
            // before casting.
            if (c.shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
            const btVector3 h = static_cast<const btBoxShape*>(c.shape.get())->getHalfExtentsWithMargin();
            for (int axis = 0; axis < 3; ++axis) {
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                // Four sign pairs for each of three directions make the box's 12 edges.
                for (int su = -1; su <= 1; su += 2)
                    for (int sv = -1; sv <= 1; sv += 2) {
                        btVector3 a, b;
                        a[axis] = -h[axis], b[axis] = h[axis];
                        a[u] = b[u] = su * h[u];
                        a[v] = b[v] = sv * h[v];
                        line(out, t, a, b, color);
                    }
            }
            return;
        }
        case ShapeKind::Sphere: {
            const btScalar r = c.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE
                                   ? static_cast<const btSphereShape*>(c.shape.get())->getRadius()
                                   : 0;
            for (int axis = 0; axis < 3; ++axis) circle(out, t, btVector3(0, 0, 0), axis, r, color);
            return;
        }
        case ShapeKind::Capsule: {
            if (c.shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return;
            const auto* cap = static_cast<const btCapsuleShape*>(c.shape.get());
            const int up = cap->getUpAxis();
            const btScalar r = cap->getRadius(), half = cap->getHalfHeight();
            const int u = (up + 1) % 3, v = (up + 2) % 3;
            for (int end = -1; end <= 1; end += 2) {
                btVector3 centre(0, 0, 0);
                centre[up] = end * half;
                circle(out, t, centre, up, r, color);
                // Half circles over the caps in the two planes through the axis.
                circle(out, t, centre, v, r, color, end > 0 ? -kPi / 2 : kPi / 2,
                       end > 0 ? kPi / 2 : 3 * kPi / 2);
                // Around u, the capsule's axis is the sine direction, so the upper cap spans 0 to
                // pi. Around v it is the cosine direction, hence -pi/2 to pi/2 above.
                circle(out, t, centre, u, r, color, end > 0 ? 0 : kPi, end > 0 ? kPi : 2 * kPi);
            }
            for (int side = 0; side < 4; ++side) {
                btVector3 a(0, 0, 0);
                // Sides 0 and 1 lie at +r and -r on u, sides 2 and 3 likewise on v.
                a[side < 2 ? u : v] = (side % 2 ? -r : r);
                btVector3 b = a;
                a[up] = -half, b[up] = half;
                line(out, t, a, b, color);
            }
            return;
        }
        case ShapeKind::ConvexMesh:
        case ShapeKind::TriangleMesh: {
            if (c.concave) {
                const auto& idx = c.meshIndices;
                const auto& vtx = c.meshVertices;
                auto vertex = [&](int i) { return btVector3(vtx[3 * i], vtx[3 * i + 1], vtx[3 * i + 2]); };
                // Draws whole triangles, so an edge shared by two of them appears twice.
                for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                    line(out, t, vertex(idx[i]), vertex(idx[i + 1]), color);
                    line(out, t, vertex(idx[i + 1]), vertex(idx[i + 2]), color);
                    line(out, t, vertex(idx[i + 2]), vertex(idx[i]), color);
                }
                return;
            }
            // Leaves out the empty shape that stands in for an unusable mesh.
            if (c.shape->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE) return;
            const auto* hull = static_cast<const btConvexHullShape*>(c.shape.get());
            if (const btConvexPolyhedron* poly = hull->getConvexPolyhedron()) {
                for (int f = 0; f < poly->m_faces.size(); ++f) {
                    const auto& ids = poly->m_faces[f].m_indices;
                    // The remainder joins the last corner back to the first and closes the face.
                    for (int i = 0; i < ids.size(); ++i)
                        line(out, t, poly->m_vertices[ids[i]], poly->m_vertices[ids[(i + 1) % ids.size()]],
                             color);
                }
            }
            return;
        }
    }
}

}  // namespace rf::physics
