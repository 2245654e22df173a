/*
 * Follows mesh descriptions from JSON content to finished geometry. readMeshShape turns a JSON
 * value into a MeshShape or throws std::invalid_argument, generateMesh builds vertices, sub-meshes
 * and bounds from the shape, and sharedMesh gives equal shapes the same mesh. Two tables feed the
 * reader accepted and refused texts; the later tests compare mesh addresses, look at how a group
 * arranges its parts, and load groups up to and past a limit of 500000 vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshShape.h"

namespace rf {
namespace {

using json = nlohmann::json;

// Bounds are compared as max minus min, so a row states how large the mesh is and not where it
// lies.
TEST(RenderMeshShape, ReadsEveryContentForm) {
    struct Case {
        const char* text;
        MeshShape::Kind kind;
        Vec3 boundsSize;
    };
    // The sizes follow from the numbers in the text: a sphere of radius 2 is 4 wide, and a track
    // at y = 1 with its floor at -4 is 1 - (-4) = 5 high. A capsule's height takes in its round
    // ends, so height 2 stays 2. With several radii the widest counts: 0.5 gives 1 across.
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
        {R"({"kind": "tube", "points": [[0, 0, 0], [0, 0, 2]], "radius": 0.5, "segments": 4})",
         MeshShape::Kind::Tube,
         {1, 1, 2}},
        {R"({"kind": "tube", "points": [[0, 0, 0], [0, 1, 0], [0, 3, 0]], "radii": [0.1, 0.1, 0.5], "segments": 4})",
         MeshShape::Kind::Tube,
         {1, 3, 1}},
        {R"({"kind": "lathe", "profile": [[0, 1], [0.5, 1], [0.5, -1], [0, -1]], "segments": 4})",
         MeshShape::Kind::Lathe,
         {1, 2, 1}},
        {R"({"kind": "extrude", "outline": [[0, 0], [2, 0], [2, 1]], "depth": 0.4, "bevel": 0.05})",
         MeshShape::Kind::Extrude,
         {2, 1, 0.4f}},
        {R"({"kind": "tyre", "radius": 0.3, "width": 0.1, "lugs": 12, "segments": 4})",
         MeshShape::Kind::Tyre,
         {0.6f, 0.1f, 0.6f}},
        {R"({"kind": "rim", "radius": 0.2, "width": 0.1, "spokes": 4, "spokeWidth": 0.03, "segments": 4})",
         MeshShape::Kind::Rim,
         {0.4f, 0.11f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MeshShape shape;
        // ASSERT ends the whole test at the first unreadable row, because the checks below would
        // otherwise look at a default shape.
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
    // A bare "track" is refused although a bare "box" is accepted, because a track has no points
    // to fall back on. Parts are counted from 0, so a fault in the second one is reported as part
    // 1, in front of the message about the inner mesh.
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
        {R"({"kind": "tube", "radius": 0.1})", "needs 'points'"},
        {R"({"kind": "tube", "points": [[0, 0], [1, 0]]})", "points point 0 must be [x, y, z]"},
        {R"({"kind": "tube", "points": [[0, 0, 0], [0, 0, 0]]})", "at least two different points"},
        {R"({"kind": "tube", "points": [[0, 0, 0], [1, 0, 0]], "radii": [0.1]})", "one radius per point"},
        {R"({"kind": "tube", "points": [[0, 0, 0], [1, 0, 0]], "radii": [0.1, -1]})", "positive"},
        {R"({"kind": "tube", "points": [[0, 0, 0], [1, 0, 0]], "depth": 1})",
         "a tube has no setting 'depth'"},
        {R"({"kind": "lathe", "profile": [[-1, 0], [1, 1]]})", "must not be negative"},
        {R"({"kind": "lathe", "profile": [[0, 1], [0, -1]]})", "encloses nothing"},
        {R"({"kind": "extrude", "outline": [[0, 0], [1, 1], [2, 2]]})", "encloses nothing"},
        {R"({"kind": "extrude", "outline": [[0, 0], [1, 0], [1, 1]], "taper": 2})", "at most 1"},
        {R"({"kind": "extrude", "outline": [[0, 0], [1, 0], [1, 1]], "bevel": -0.1})",
         "'bevel' must not be negative"},
        {R"({"kind": "tyre", "lugs": 2.5})", "'lugs' must be a whole number from 0 to 128"},
        {R"({"kind": "tyre", "spokes": 3})", "a tyre has no setting 'spokes'"},
        {R"({"kind": "rim", "spokeWidth": -0.01})", "'spokeWidth' must not be negative"},
        {R"({"kind": "group"})", "a group needs 'parts'"},
        {R"({"kind": "group", "parts": []})", "a group needs 'parts'"},
        {R"({"kind": "group", "parts": [{"position": [0, 0, 0]}]})", "part 0: expected {\"mesh\""},
        {R"({"kind": "group", "parts": [{"mesh": "box"}, {"mesh": "cube"}]})",
         "part 1: unknown mesh kind 'cube'"},
        {R"({"kind": "group", "parts": [{"mesh": "box", "scale": [2, 2, 2]}]})",
         "unknown part setting 'scale'"},
        {R"({"kind": "group", "parts": [{"mesh": "box", "slot": 40}]})",
         "'slot' must be a whole number from 0 to 31"},
        {R"({"kind": "group", "parts": [{"mesh": "box", "slot": []}]})", "'slot' must not be an empty list"},
        {R"({"kind": "group", "parts": [{"mesh": "box", "position": [0, 1]}]})",
         "'position' and 'rotation' must be [x, y, z]"},
        {R"({"kind": "group", "parts": [{"mesh": {"kind": "group", "parts": [{"mesh": "box"}]}}]})",
         "a group cannot hold a group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row contains this size, so a partly written shape would show. The kind alone could
        // not tell for the rows that describe a broken box.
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

// Sharing is judged by address. The handles a, b and c stay alive through their comparisons, so
// equal addresses cannot come from freed memory being used again.
TEST(RenderMeshShape, EqualShapesShareOneMesh) {
    auto a = sharedMesh(MeshShape::box({1, 2, 3}));
    auto b = sharedMesh(MeshShape::box({1, 2, 3}));
    auto c = sharedMesh(MeshShape::box({1, 2, 4}));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    TrackProfile p1, p2;
    // The profiles differ in one coordinate, the second y, so the test fails if points are left
    // out when shapes are compared.
    p1.points = {{0, 0}, {5, 1}};
    p2.points = {{0, 0}, {5, 1.5f}};
    EXPECT_NE(sharedMesh(MeshShape::trackProfile(p1)).get(), sharedMesh(MeshShape::trackProfile(p2)).get());
    // A default shape has nothing to build, yet it still yields a mesh to dereference, an empty
    // one rather than null.
    EXPECT_TRUE(sharedMesh(MeshShape()).get()->empty());

    // Shapes read from content: the same part on two bikes is one mesh, a changed number is not.
    auto read = [](const char* text) {
        MeshShape s;
        readMeshShape(json::parse(text), s);
        return sharedMesh(s);
    };
    const char* tube = R"({"kind": "tube", "points": [[0, 0, 0], [1, 0, 0]], "radius": 0.02})";
    EXPECT_EQ(read(tube).get(), read(tube).get());
    // The list of radii is the one difference here, so it has to count in the comparison alongside
    // the single radius.
    EXPECT_NE(
        read(tube).get(),
        read(R"({"kind": "tube", "points": [[0, 0, 0], [1, 0, 0]], "radius": 0.02, "radii": [0.02, 0.03]})")
            .get());
    EXPECT_NE(read(R"({"kind": "tyre", "lugs": 10})").get(), read(R"({"kind": "tyre", "lugs": 12})").get());
    EXPECT_NE(read(R"({"kind": "extrude", "outline": [[0, 0], [1, 0], [1, 1]]})").get(),
              read(R"({"kind": "extrude", "outline": [[0, 0], [1, 0], [1, 1]], "taper": 0.5})").get());
}

// A group puts its parts where they say and sorts them into sub-meshes by slot, so one renderer
// draws a whole assembly with one material per slot.
TEST(RenderMeshShape, GroupPlacesPartsAndSortsThemIntoSlots) {
    MeshShape shape;
    // The cylinder stands between the boxes and takes slots 0 and 2, so the order of parts differs
    // from the order of slots. A list gives one slot per sub-mesh, here the caps to 0 and the side
    // to 2.
    readMeshShape(json::parse(R"({"kind": "group", "parts": [
        {"mesh": {"kind": "box", "size": [1, 1, 1]}, "position": [10, 0, 0], "slot": 1},
        {"mesh": {"kind": "cylinder", "radius": 0.5, "height": 4, "segments": 8}, "rotation": [0, 0, 90],
         "slot": [0, 2]},
        {"mesh": {"kind": "box", "size": [1, 1, 1]}, "position": [0, 0, -3], "slot": 1}]})"),
                  shape);
    ASSERT_EQ(shape.kind, MeshShape::Kind::Group);
    Mesh m = generateMesh(shape);
    ASSERT_EQ(m.subMeshes.size(), 3u);
    // Built outside the group as a yardstick: grouping moves triangles but must neither add nor
    // drop them.
    const Mesh box = generateMesh(MeshShape::box({1, 1, 1}));
    const Mesh cylinder = meshes::cylinder(0.5f, 4, 8);
    EXPECT_EQ(m.subMeshes[0].indexCount, cylinder.subMeshes[0].indexCount) << "the cylinder's caps";
    EXPECT_EQ(m.subMeshes[1].indexCount, 2 * box.indices.size()) << "both boxes";
    EXPECT_EQ(m.subMeshes[2].indexCount, cylinder.subMeshes[1].indexCount) << "the cylinder's side";
    // The cylinder turned onto x spans -2..2 there; the boxes sit at x = 10 and z = -3.
    EXPECT_NEAR(m.bounds.min.x, -2.0f, 1e-4f);
    // Each box reaches half a unit from its centre, so one ends at x = 10.5 and the other at z =
    // -3.5.
    EXPECT_NEAR(m.bounds.max.x, 10.5f, 1e-4f);
    EXPECT_NEAR(m.bounds.min.z, -3.5f, 1e-4f);
    // Walks the index list, since a sub-mesh is a range of indices and not of vertices. Turning 90
    // degrees about z takes the cylinder's y axis to x, so the caps lie at half the height, 4 / 2
    // = 2, on either side. They face opposite ways, hence the absolute values.
    for (uint32_t i = m.subMeshes[0].firstIndex; i < m.subMeshes[0].firstIndex + m.subMeshes[0].indexCount;
         ++i) {
        const Vertex& v = m.vertices[m.indices[i]];
        EXPECT_NEAR(std::fabs(v.normal.x), 1.0f, 1e-4f) << "turned caps face along x";
        EXPECT_NEAR(std::fabs(v.position.x), 2.0f, 1e-4f);
    }
    // A group of many huge parts is refused while it is read, before anything big is made.
    json huge = json::parse(R"({"kind": "group", "parts": []})");
    json tube = json::parse(R"({"kind": "tube", "radius": 0.1, "segments": 256, "points": []})");
    // One tube has 512 points with 256 segments around, 512 * 256 = 131072 positions, so four of
    // the 100 parts come to 524288 and already pass the limit.
    for (int i = 0; i < 512; ++i) tube["points"].push_back({i, i % 2, 0});
    for (int i = 0; i < 100; ++i) huge["parts"].push_back({{"mesh", tube}});
    MeshShape untouched;
    try {
        readMeshShape(huge, untouched);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("more than 500000 vertices"), std::string::npos) << e.what();
    }
    EXPECT_EQ(untouched.kind, MeshShape::Kind::None);

    // Equal groups share one mesh; moving one part makes another.
    MeshShape moved = shape;
    // shape must keep its third part at z = -3; were the edit to reach both, they would be equal
    // and share a mesh.
    moved.parts[2].position.z = -4;
    EXPECT_EQ(sharedMesh(shape).get(), sharedMesh(shape).get());
    EXPECT_NE(sharedMesh(shape).get(), sharedMesh(moved).get());
}

// The group's bound counts exactly the vertices its parts make, whether a part's mesh was made
// to check it (a tube) or not (a tyre): the last part that fits is taken, the next one refused.
TEST(RenderMeshShape, GroupBoundCountsThePartsVerticesExactly) {
    json tube = json::parse(R"({"kind": "tube", "radius": 0.1, "segments": 64, "points": []})");
    for (int i = 0; i < 300; ++i) tube["points"].push_back({i, i % 2, 0});
    const json parts[] = {tube, json::parse(R"({"kind": "tyre", "radius": 0.3, "lugs": 24})")};
    for (const json& part : parts) {
        SCOPED_TRACE(part["kind"].get<std::string>());
        MeshShape one;
        readMeshShape(part, one);
        // The count is measured from a real mesh instead of written down, so the test keeps up
        // when a part is built with more or fewer vertices.
        const size_t each = generateMesh(one).vertices.size();
        // Integer division rounds down to the last count that fits. With 30000 vertices per part
        // it would give 16, making 480000, and a 17th part would reach 510000.
        const size_t fitting = 500000 / each;
        // With no part fitting, the group below would be empty and refused for lacking parts, not
        // for its size.
        ASSERT_GT(fitting, 0u);
        json group = {{"kind", "group"}, {"parts", json::array()}};
        for (size_t i = 0; i < fitting; ++i) group["parts"].push_back({{"mesh", part}});
        MeshShape shape;
        EXPECT_NO_THROW(readMeshShape(group, shape));
        group["parts"].push_back({{"mesh", part}});
        try {
            readMeshShape(group, shape);
            ADD_FAILURE() << "accepted one part past the bound";
        } catch (const std::invalid_argument& e) {
            // rfind with start 0 can match only at the beginning, so the message must open with
            // the index of the added part. Counting from 0, that index equals the number of parts
            // that fit: after 16 parts the next is part 16.
            EXPECT_EQ(std::string(e.what()).rfind("part " + std::to_string(fitting) + ": ", 0), 0u)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace rf
