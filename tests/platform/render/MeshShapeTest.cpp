#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/MeshShape.h"

namespace rf {
namespace {

using json = nlohmann::json;

TEST(RenderMeshShape, ReadsEveryContentForm) {
    struct Case {
        const char* text;
        MeshShape::Kind kind;
        Vec3 boundsSize;
    };
    const Case cases[] = {
        {R"("box")", MeshShape::Kind::Box, {1, 1, 1}},
        {R"({"kind": "box", "size": [2, 1, 3]})", MeshShape::Kind::Box, {2, 1, 3}},
        {R"({"kind": "sphere", "radius": 2})", MeshShape::Kind::Sphere, {4, 4, 4}},
        {R"({"kind": "cylinder", "radius": 0.5, "height": 3, "segments": 12})",
         MeshShape::Kind::Cylinder,
         {1, 3, 1}},
        {R"({"kind": "capsule", "radius": 0.5, "height": 2})", MeshShape::Kind::Capsule, {1, 2, 1}},
        {R"("plane")", MeshShape::Kind::Plane, {10, 0, 10}},
        {R"({"kind": "plane", "size": [4, 6]})", MeshShape::Kind::Plane, {4, 0, 6}},
        {R"({"kind": "quad", "size": [2, 1]})", MeshShape::Kind::Quad, {2, 1, 0}},
        {R"({"kind": "track", "points": [[0, 0], [8, 0]], "width": 5, "thickness": 2})",
         MeshShape::Kind::Track,
         {8, 2, 5}},
        {R"({"kind": "track", "points": [[0, 1], [8, 1]], "width": 5, "floor": -4})",
         MeshShape::Kind::Track,
         {8, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MeshShape shape;
        ASSERT_NO_THROW(readMeshShape(json::parse(c.text), shape));
        EXPECT_EQ(shape.kind, c.kind);
        Mesh m = generateMesh(shape);
        ASSERT_FALSE(m.empty());
        Vec3 size = m.bounds.max - m.bounds.min;
        EXPECT_NEAR(size.x, c.boundsSize.x, 1e-3f);
        EXPECT_NEAR(size.y, c.boundsSize.y, 1e-3f);
        EXPECT_NEAR(size.z, c.boundsSize.z, 1e-3f);
    }
}

TEST(RenderMeshShape, RejectsBrokenContentWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"("cube")", "unknown mesh kind 'cube'"},
        {R"(42)", "expected a mesh"},
        {R"({"size": [1, 1, 1]})", "expected a mesh"},
        {R"({"kind": "box", "size": [1, 0, 1]})", "'size' must be a list of 3 positive numbers"},
        {R"({"kind": "box", "size": [1, 1]})", "'size' must be a list of 3 positive numbers"},
        {R"({"kind": "sphere", "radius": -1})", "'radius' must be a positive number"},
        {R"({"kind": "sphere", "radius": "big"})", "'radius' must be a number"},
        {R"({"kind": "sphere", "radious": 1})", "unknown mesh setting 'radious'"},
        {R"({"kind": "cylinder", "segments": 2})", "'segments' must be a whole number from 3 to 256"},
        {R"("track")", "a track needs its points"},
        {R"({"kind": "track", "points": [[0, 0]]})", "a track needs at least two different points"},
        {R"({"kind": "track", "points": [[0, 0], [1]]})", "track point 1 must be [x, y]"},
        {R"({"kind": "track", "points": [[0, 0], [4, 0]], "width": 0})", "'width' must be a positive number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MeshShape shape = MeshShape::box({3, 3, 3});
        try {
            readMeshShape(json::parse(c.text), shape);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(shape.kind, MeshShape::Kind::Box);  // a failed read leaves the shape alone
        EXPECT_EQ(shape.size, Vec3(3, 3, 3));
    }
}

TEST(RenderMeshShape, EqualShapesShareOneMesh) {
    auto a = sharedMesh(MeshShape::box({1, 2, 3}));
    auto b = sharedMesh(MeshShape::box({1, 2, 3}));
    auto c = sharedMesh(MeshShape::box({1, 2, 4}));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    TrackProfile p1, p2;
    p1.points = {{0, 0}, {5, 1}};
    p2.points = {{0, 0}, {5, 1.5f}};
    EXPECT_NE(sharedMesh(MeshShape::trackProfile(p1)).get(), sharedMesh(MeshShape::trackProfile(p2)).get());
    EXPECT_TRUE(sharedMesh(MeshShape()).get()->empty());
}

}  // namespace
}  // namespace rf
