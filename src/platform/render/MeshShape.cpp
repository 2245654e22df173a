/*
 * Turns mesh descriptions into meshes. Content enters through readMeshShape, which checks the JSON
 * and fills a MeshShape; code can fill one through the factories instead. sharedMesh then writes
 * the shape as a text key, looks it up in a process-wide cache and calls generateMesh only on a
 * miss. A new kind has to be added to the name, key, generation and reading code together, since
 * the key must tell apart shapes whose meshes differ. Groups recurse through both the key and the
 * generation, one level deep when they come from content.
 */
#include "platform/render/MeshShape.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>

namespace rf {

// The factories store their arguments as given and leave the other fields at their defaults, such
// as 24 segments. Range checks are made only when a shape is read from content.
MeshShape MeshShape::box(const Vec3& size) {
    MeshShape s;
    s.kind = Kind::Box;
    s.size = size;
    return s;
}
MeshShape MeshShape::sphere(float radius) {
    MeshShape s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    return s;
}
MeshShape MeshShape::cylinder(float radius, float height) {
    MeshShape s;
    s.kind = Kind::Cylinder;
    s.radius = radius;
    s.height = height;
    return s;
}
MeshShape MeshShape::capsule(float radius, float height) {
    // A capsule uses the same fields as a cylinder, so only the kind differs.
    MeshShape s = cylinder(radius, height);
    s.kind = Kind::Capsule;
    return s;
}
MeshShape MeshShape::plane(float sizeX, float sizeZ) {
    MeshShape s;
    s.kind = Kind::Plane;
    s.size = {sizeX, 0, sizeZ};
    return s;
}
MeshShape MeshShape::quad(float sizeX, float sizeY) {
    MeshShape s;
    s.kind = Kind::Quad;
    s.size = {sizeX, sizeY, 0};
    return s;
}
MeshShape MeshShape::trackProfile(TrackProfile profile) {
    MeshShape s;
    s.kind = Kind::Track;
    s.track = std::move(profile);
    return s;
}

namespace {

// Writes the shortest text that reads back as the same float, so two different values never share
// a key; 0.1f becomes "0.1,". The comma keeps neighbours apart: without it 1, 12 and 11, 2 would
// both read "112". The 32 characters are enough for any float in this form, so the result's error
// code is not looked at.
void put(std::string& out, float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
    out.push_back(',');
}

}  // namespace

// Starts with the kind's name, then adds the fields that kind uses in a fixed order: a box of 2 by
// 1 by 1 gives "box:2,1,1,". A field that changes the generated mesh must be written here, or
// sharedMesh would hand one shape the mesh of another.
std::string MeshShape::key() const {
    std::string k = meshKindName(kind);
    k.push_back(':');
    switch (kind) {
        case Kind::None:
            break;
        case Kind::Box:
            put(k, size.x), put(k, size.y), put(k, size.z);
            break;
        case Kind::Plane:
            put(k, size.x), put(k, size.z), put(k, static_cast<float>(segments));
            break;
        case Kind::Quad:
            put(k, size.x), put(k, size.y);
            break;
        case Kind::Sphere:
            put(k, radius), put(k, static_cast<float>(segments));
            break;
        case Kind::Cylinder:
        case Kind::Capsule:
            put(k, radius), put(k, height), put(k, static_cast<float>(segments));
            break;
        case Kind::Track:
            // A track without a floor writes "nan" in the floor's place, which no finite floor
            // height can produce. This keeps it apart from a track whose floor is at 0.
            put(k, track.width), put(k, track.thickness), put(k, track.hasFloor ? track.floorY : NAN);
            for (const Vec2& p : track.points) put(k, p.x), put(k, p.y);
            break;
        case Kind::Tube:
            put(k, radius), put(k, static_cast<float>(segments));
            for (const Vec3& p : path) put(k, p.x), put(k, p.y), put(k, p.z);
            // Marks where the path ends and the radii begin. Without it, two points with three
            // radii and three points with none would both be a plain run of nine numbers.
            k.push_back('|');
            for (float r : radii) put(k, r);
            break;
        case Kind::Lathe:
            put(k, static_cast<float>(segments));
            for (const Vec2& p : outline) put(k, p.x), put(k, p.y);
            break;
        case Kind::Extrude:
            put(k, depth), put(k, bevel), put(k, taper);
            for (const Vec2& p : outline) put(k, p.x), put(k, p.y);
            break;
        case Kind::Tyre:
        case Kind::Rim:
            put(k, radius), put(k, width), put(k, static_cast<float>(count)), put(k, spokeWidth);
            put(k, static_cast<float>(segments));
            break;
        case Kind::Group:
            for (const MeshPart& p : parts) {
                // The braces close off each part, because the parts' own keys vary in length. A
                // unit box at the origin in slot 0 makes the group key
                // "group:{box:1,1,1,0,0,0,0,0,0,0,}": the size, three zeros each for position and
                // rotation, then the slot.
                k += '{' + p.shape.key();
                put(k, p.position.x), put(k, p.position.y), put(k, p.position.z);
                put(k, p.rotation.x), put(k, p.rotation.y), put(k, p.rotation.z);
                for (int slot : p.slots) put(k, static_cast<float>(slot));
                k += '}';
            }
            break;
    }
    return k;
}

// These names serve three uses: kindFromName matches content against them, key() begins with them
// and error messages print them. They must therefore stay distinct, and changing one changes what
// content has to say.
const char* meshKindName(MeshShape::Kind kind) {
    switch (kind) {
        case MeshShape::Kind::None:
            return "none";
        case MeshShape::Kind::Box:
            return "box";
        case MeshShape::Kind::Sphere:
            return "sphere";
        case MeshShape::Kind::Cylinder:
            return "cylinder";
        case MeshShape::Kind::Capsule:
            return "capsule";
        case MeshShape::Kind::Plane:
            return "plane";
        case MeshShape::Kind::Quad:
            return "quad";
        case MeshShape::Kind::Track:
            return "track";
        case MeshShape::Kind::Tube:
            return "tube";
        case MeshShape::Kind::Lathe:
            return "lathe";
        case MeshShape::Kind::Extrude:
            return "extrude";
        case MeshShape::Kind::Tyre:
            return "tyre";
        case MeshShape::Kind::Rim:
            return "rim";
        case MeshShape::Kind::Group:
            return "group";
    }
    return "none";
}

namespace {

// The parts moved into place and sorted into their slots' sub-meshes.
Mesh groupMesh(const std::vector<MeshPart>& parts) {
    // Indices are gathered per slot first, because parts of the same slot may be far apart in the
    // list while a sub-mesh is one unbroken range of the index list.
    std::vector<std::vector<uint32_t>> slotIndices;
    Mesh m;
    for (const MeshPart& part : parts) {
        Mesh piece = generateMesh(part.shape);
        if (piece.empty()) continue;
        // Indices are copied by walking the sub-meshes below, so a piece with none would add its
        // vertices but no triangles.
        piece.ensureSubMesh();
        const Quat turn = math::euler(part.rotation);
        // Taken before this part's vertices are added. If earlier parts made 24 vertices, this
        // part's index 3 must become 27 in the joined mesh.
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        for (Vertex v : piece.vertices) {
            // Turns first and moves after, so a part rotates about its own origin and not the
            // group's. The normal is a direction, so it takes the turn alone. The loop works on a
            // copy of each vertex, which carries its other fields over unchanged.
            v.position = turn * v.position + part.position;
            v.normal = turn * v.normal;
            m.vertices.push_back(v);
        }
        for (size_t s = 0; s < piece.subMeshes.size(); ++s) {
            // The last slot repeats for any further sub-meshes: slots [1, 4] on a piece with three
            // sub-meshes give 1, 4, 4. An empty list means slot 0.
            const int slot = part.slots.empty() ? 0 : part.slots[std::min(s, part.slots.size() - 1)];
            // A negative slot leaves that sub-mesh's triangles out of the group. Content cannot
            // ask for this, as readMeshPart accepts only 0 to 31.
            if (slot < 0) continue;
            if (slotIndices.size() <= static_cast<size_t>(slot))
                slotIndices.resize(static_cast<size_t>(slot) + 1);
            const SubMesh& sub = piece.subMeshes[s];
            for (uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; ++i)
                slotIndices[static_cast<size_t>(slot)].push_back(base + piece.indices[i]);
        }
    }
    // Slots that no part uses still get a sub-mesh with no indices, so that sub-mesh n stays slot
    // n. With parts in slots 0 and 2 only, sub-mesh 1 has a count of 0, and a renderer's material
    // 2 still meets the parts of slot 2.
    for (auto& indices : slotIndices) {
        m.subMeshes.push_back(
            {static_cast<uint32_t>(m.indices.size()), static_cast<uint32_t>(indices.size())});
        m.indices.insert(m.indices.end(), indices.begin(), indices.end());
    }
    // With no triangles the result is a fully empty mesh, even if vertices were copied, so callers
    // can test it with empty().
    if (m.indices.empty()) return {};
    m.recalculateBounds();
    return m;
}

}  // namespace

// Makes a new mesh on each call and caches nothing. The shape's values go to the generators
// without range checks. A kind outside the enum falls through to an empty mesh.
Mesh generateMesh(const MeshShape& shape) {
    switch (shape.kind) {
        case MeshShape::Kind::None:
            return {};
        case MeshShape::Kind::Box:
            return meshes::box(shape.size);
        case MeshShape::Kind::Sphere:
            // The second count follows the first at two thirds, rounded down: 24 segments give 16,
            // and 3 give 2. The floor of 2 matters only for fewer than 3 segments, which can be
            // set in code but not in content.
            return meshes::sphere(shape.radius, shape.segments, std::max(2, shape.segments * 2 / 3));
        case MeshShape::Kind::Cylinder:
            return meshes::cylinder(shape.radius, shape.height, shape.segments);
        case MeshShape::Kind::Capsule:
            return meshes::capsule(shape.radius, shape.height, shape.segments);
        case MeshShape::Kind::Plane:
            return meshes::plane({shape.size.x, shape.size.z}, 1);
        case MeshShape::Kind::Quad:
            return meshes::quad({shape.size.x, shape.size.y});
        case MeshShape::Kind::Track:
            return meshes::track(shape.track);
        case MeshShape::Kind::Tube:
            return meshes::tube(shape.path, shape.radius, shape.radii, shape.segments);
        case MeshShape::Kind::Lathe:
            return meshes::lathe(shape.outline, shape.segments);
        case MeshShape::Kind::Extrude:
            return meshes::extrude(shape.outline, shape.depth, shape.bevel, shape.taper);
        case MeshShape::Kind::Tyre:
            return meshes::tyre(shape.radius, shape.width, shape.count, shape.segments);
        case MeshShape::Kind::Rim:
            return meshes::rim(shape.radius, shape.width, shape.count, shape.spokeWidth, shape.segments);
        case MeshShape::Kind::Group:
            return groupMesh(shape.parts);
    }
    return {};
}

// The cache holds weak pointers, so it never keeps a mesh alive itself: once the last user lets
// go, the mesh is freed and the next request makes it again.
std::shared_ptr<const Mesh> sharedMesh(const MeshShape& shape) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const Mesh>> cache;
    std::string key = shape.key();
    // Held through generation as well as lookup, so two threads asking for the same new shape get
    // one mesh rather than making one each. The key needs no lock, since it depends on the shape
    // alone.
    std::lock_guard lock(mutex);
    // The lookup adds an empty entry when the key is new. Such an entry locks to null, just like
    // one whose mesh has been freed, so both cases go on to make the mesh.
    if (auto hit = cache[key].lock()) return hit;
    // Each miss also clears out the entries of freed meshes, which keeps the cache from growing
    // with every shape ever used. The entry for this key counts as expired too, but is spared
    // because it is filled in below.
    for (auto it = cache.begin(); it != cache.end();)
        it = it->second.expired() && it->first != key ? cache.erase(it) : ++it;
    Mesh made = generateMesh(shape);
    // Shared meshes live as long as a renderer or collider uses them: drop the room the
    // generators' growing vectors left over.
    made.vertices.shrink_to_fit();
    made.indices.shrink_to_fit();
    auto mesh = std::make_shared<const Mesh>(std::move(made));
    cache[key] = mesh;
    return mesh;
}

namespace {

// A missing setting returns the fallback without any check, so a fallback may lie outside the
// range asked of content, as the 0 for an optional bevel does.
float number(const nlohmann::json& j, const char* name, float fallback, bool positiveOnly = true) {
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::invalid_argument(std::string("'") + name + "' must be a number");
    float v = it->get<float>();
    // The test for a finite value runs after the conversion to float, so it also refuses numbers
    // like 1e40 that fit a double but not a float.
    if (!std::isfinite(v) || (positiveOnly && v <= 0.0f))
        throw std::invalid_argument(std::string("'") + name + "' must be a positive number");
    return v;
}

// An empty result means the setting is missing, and the caller then keeps its default. This is
// unambiguous because callers ask for 2 or 3 numbers and a list of any other length throws.
std::vector<float> numbers(const nlohmann::json& j, const char* name, size_t count) {
    auto it = j.find(name);
    if (it == j.end()) return {};
    bool ok = it->is_array() && it->size() == count;
    std::vector<float> out;
    if (ok)
        for (const auto& e : *it) {
            // The type is tested first because get<float> on a string would throw the JSON
            // library's own exception, not the std::invalid_argument that readers of content
            // expect.
            if (!e.is_number() || !std::isfinite(e.get<float>()) || e.get<float>() <= 0.0f)
                ok = false;
            else
                out.push_back(e.get<float>());
        }
    if (!ok)
        throw std::invalid_argument(std::string("'") + name + "' must be a list of " + std::to_string(count) +
                                    " positive numbers");
    return out;
}

// Compares with meshKindName, so the spelling lives in one place and case matters. A new kind must
// join this list, or content cannot name it. "none" is a valid name and gives an empty mesh.
MeshShape::Kind kindFromName(const std::string& name) {
    for (auto k :
         {MeshShape::Kind::Box, MeshShape::Kind::Sphere, MeshShape::Kind::Cylinder, MeshShape::Kind::Capsule,
          MeshShape::Kind::Plane, MeshShape::Kind::Quad, MeshShape::Kind::Track, MeshShape::Kind::Tube,
          MeshShape::Kind::Lathe, MeshShape::Kind::Extrude, MeshShape::Kind::Tyre, MeshShape::Kind::Rim,
          MeshShape::Kind::Group, MeshShape::Kind::None})
        if (name == meshKindName(k)) return k;
    throw std::invalid_argument("unknown mesh kind '" + name +
                                "' (box, sphere, cylinder, capsule, plane, quad, track, tube, lathe, "
                                "extrude, tyre, rim, group or none)");
}

constexpr size_t kMaxPoints = 512;  // more than any part needs; keeps a typo from making a huge mesh

// [[x, y], ...] or [[x, y, z], ...] of finite numbers.
template <int N>
std::vector<glm::vec<N, float>> pointList(const nlohmann::json& j, const char* name, size_t minimum) {
    // Unlike the optional settings, a point list has no default: a missing one is an error, just
    // like one that is not an array.
    auto it = j.find(name);
    if (it == j.end() || !it->is_array())
        throw std::invalid_argument(std::string("needs '") + name + "': a list of points");
    if (it->size() < minimum || it->size() > kMaxPoints)
        throw std::invalid_argument(std::string("'") + name + "' must hold " + std::to_string(minimum) +
                                    " to " + std::to_string(kMaxPoints) + " points");
    std::vector<glm::vec<N, float>> out;
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& p = (*it)[i];
        bool ok = p.is_array() && p.size() == N;
        glm::vec<N, float> v(0.0f);
        // Stops at the first bad coordinate, so ok still tells the check below that the point
        // failed. The error counts points from 0.
        for (int c = 0; ok && c < N; ++c) {
            ok = p[c].is_number() && std::isfinite(p[c].get<float>());
            if (ok) v[c] = p[c].get<float>();
        }
        if (!ok)
            throw std::invalid_argument(std::string(name) + " point " + std::to_string(i) + " must be " +
                                        (N == 2 ? "[x, y]" : "[x, y, z]"));
        out.push_back(v);
    }
    return out;
}

int wholeNumber(const nlohmann::json& j, const char* name, int fallback, int lo, int hi) {
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    // Compares as 64 bits before narrowing, so a huge number fails the range test instead of
    // wrapping into it. A value written as 20.0 is refused too, because the JSON library stores it
    // as a floating-point number.
    if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi)
        throw std::invalid_argument(std::string("'") + name + "' must be a whole number from " +
                                    std::to_string(lo) + " to " + std::to_string(hi));
    return it->get<int>();
}

// A missing vector means zero, which leaves a part unmoved or unturned. The error text here is
// replaced by readMeshPart, the function's one caller, with a message that names both settings.
Vec3 vector3(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) return Vec3(0.0f);
    bool ok = it->is_array() && it->size() == 3;
    Vec3 v(0.0f);
    for (int c = 0; ok && c < 3; ++c) {
        ok = (*it)[c].is_number() && std::isfinite((*it)[c].get<float>());
        if (ok) v[c] = (*it)[c].get<float>();
    }
    if (!ok) throw std::invalid_argument(std::string(name) + " point 0 must be [x, y, z]");
    return v;
}

// Declared early because readShape and readMeshPart call each other: a group reads its parts, and
// each part reads a shape.
size_t readShape(const nlohmann::json& j, MeshShape& shape, bool countVertices);

// One shape of a group; a part cannot itself be a group (one level keeps the content readable).
MeshPart readMeshPart(const nlohmann::json& j, size_t& vertices) {
    if (!j.is_object() || !j.contains("mesh")) throw std::invalid_argument("expected {\"mesh\": ...}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "mesh" && it.key() != "position" && it.key() != "rotation" && it.key() != "slot")
            throw std::invalid_argument("unknown part setting '" + it.key() + "'");
    MeshPart part;
    // Passes the part's vertex count back to the caller, which adds it to the group's total.
    vertices = readShape(j["mesh"], part.shape, true);
    if (part.shape.kind == MeshShape::Kind::Group) throw std::invalid_argument("a group cannot hold a group");
    try {
        part.position = vector3(j, "position");
        part.rotation = vector3(j, "rotation");
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("'position' and 'rotation' must be [x, y, z]");
    }
    if (auto slot = j.find("slot"); slot != j.end()) {
        auto one = [](const nlohmann::json& v) {
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
                throw std::invalid_argument("'slot' must be a whole number from 0 to 31, or a list of them");
            return v.get<int>();
        };
        // Removes the default slot 0 first; otherwise "slot": 2 would give the list [0, 2] and
        // send the shape's first sub-mesh to slot 0.
        part.slots.clear();
        if (slot->is_array()) {
            if (slot->empty()) throw std::invalid_argument("'slot' must not be an empty list");
            for (const auto& v : *slot) part.slots.push_back(one(v));
        } else {
            part.slots.push_back(one(*slot));
        }
    }
    return part;
}

// Reads one shape; with `countVertices`, returns how many vertices its mesh has. The meshes
// made to check a shape give that count, so a group's parts are not made twice when read.
size_t readShape(const nlohmann::json& j, MeshShape& shape, bool countVertices) {
    if (j.is_string()) {  // "box", "sphere": the default size
        MeshShape s;
        s.kind = kindFromName(j.get<std::string>());
        // A plane named by a bare string gets 10 by 10, the same size the object form uses when
        // "size" is left out, not the unit size of a new MeshShape.
        if (s.kind == MeshShape::Kind::Plane) s.size = {10, 0, 10};
        if (s.kind == MeshShape::Kind::Track) throw std::invalid_argument("a track needs its points");
        shape = s;
        return countVertices ? generateMesh(shape).vertices.size() : 0;
    }
    std::optional<size_t> vertices;  // known once a check has made the mesh
    // Reports whether a trial mesh came out empty and, if not, keeps its vertex count. The mesh
    // itself is thrown away; sharedMesh generates it again when it is first needed.
    auto checked = [&vertices](Mesh mesh) {
        if (!mesh.empty()) vertices = mesh.vertices.size();
        return mesh.empty();
    };
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string())
        throw std::invalid_argument("expected a mesh: {\"kind\": \"box\", ...}");
    // The settings of all kinds together, so a misspelt name is caught before any value is read.
    // Whether a setting suits the kind is tested after the switch.
    static const std::set<std::string> known{"kind",    "size",    "radius",     "height", "segments",
                                             "points",  "width",   "thickness",  "floor",  "radii",
                                             "profile", "outline", "depth",      "bevel",  "taper",
                                             "lugs",    "spokes",  "spokeWidth", "parts"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) throw std::invalid_argument("unknown mesh setting '" + it.key() + "'");
    // Everything is read into a local shape that is moved out only after the last check, so a
    // throw leaves the caller's shape as it was.
    MeshShape s;
    s.kind = kindFromName(j["kind"].get<std::string>());
    s.radius = number(j, "radius", s.radius);
    s.height = number(j, "height", s.height);
    if (j.contains("segments")) {
        if (!j["segments"].is_number_integer() || j["segments"].get<int>() < 3 ||
            j["segments"].get<int>() > 256)
            throw std::invalid_argument("'segments' must be a whole number from 3 to 256");
        s.segments = j["segments"].get<int>();
    }
    switch (s.kind) {
        case MeshShape::Kind::Box:
            if (auto v = numbers(j, "size", 3); !v.empty()) s.size = {v[0], v[1], v[2]};
            break;
        case MeshShape::Kind::Plane:
            s.size = {10, 0, 10};
            // The two numbers are x and z: [4, 6] becomes a size of (4, 0, 6).
            if (auto v = numbers(j, "size", 2); !v.empty()) s.size = {v[0], 0, v[1]};
            break;
        case MeshShape::Kind::Quad:
            if (auto v = numbers(j, "size", 2); !v.empty()) s.size = {v[0], v[1], 0};
            break;
        case MeshShape::Kind::Track: {
            auto pts = j.find("points");
            if (pts == j.end() || !pts->is_array())
                throw std::invalid_argument("a track needs 'points': [[x, y], ...]");
            for (size_t i = 0; i < pts->size(); ++i) {
                const auto& p = (*pts)[i];
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                    !std::isfinite(p[0].get<float>()) || !std::isfinite(p[1].get<float>()))
                    throw std::invalid_argument("track point " + std::to_string(i) + " must be [x, y]");
                s.track.points.push_back({p[0].get<float>(), p[1].get<float>()});
            }
            s.track.width = number(j, "width", s.track.width);
            s.track.thickness = number(j, "thickness", s.track.thickness);
            if (j.contains("floor")) {
                s.track.hasFloor = true;
                // Any finite height will do, because a floor often lies below zero. Its mere
                // presence turns the floor on, so a floor at 0 differs from no floor.
                s.track.floorY = number(j, "floor", 0.0f, false);
            }
            if (checked(meshes::track(s.track)))
                throw std::invalid_argument("a track needs at least two different points");
            break;
        }
        case MeshShape::Kind::Tube: {
            // Read a second time for its own default: the general read above has already put 0.5
            // in the radius when content gives none, and a tube should get 0.02. Tyres and rims do
            // the same.
            s.radius = number(j, "radius", 0.02f);
            s.segments = wholeNumber(j, "segments", 10, 3, 256);
            s.path = pointList<3>(j, "points", 2);
            if (j.contains("radii")) {
                const auto& r = j["radii"];
                // One radius per point, so a tube through three points needs exactly three radii.
                // Leaving the setting out keeps the list empty, and the single radius then holds
                // throughout.
                if (!r.is_array() || r.size() != s.path.size())
                    throw std::invalid_argument("'radii' must give one radius per point");
                for (const auto& v : r) {
                    if (!v.is_number() || !std::isfinite(v.get<float>()) || v.get<float>() <= 0.0f)
                        throw std::invalid_argument("'radii' must be positive numbers");
                    s.radii.push_back(v.get<float>());
                }
            }
            if (checked(meshes::tube(s.path, s.radius, s.radii, s.segments)))
                throw std::invalid_argument("a tube needs at least two different points");
            break;
        }
        case MeshShape::Kind::Lathe:
            s.outline = pointList<2>(j, "profile", 2);
            // A radius of exactly 0 is allowed, so a profile may start or end on the axis.
            for (const Vec2& p : s.outline)
                if (p.x < 0.0f) throw std::invalid_argument("a lathe profile's radii must not be negative");
            if (checked(meshes::lathe(s.outline, s.segments)))
                throw std::invalid_argument("the lathe profile encloses nothing");
            break;
        case MeshShape::Kind::Extrude:
            s.outline = pointList<2>(j, "outline", 3);
            s.depth = number(j, "depth", s.depth);
            // Read without the positive-only rule because 0, meaning no bevel, is valid; the next
            // line then refuses negative values with its own message.
            s.bevel = number(j, "bevel", 0.0f, false);
            if (s.bevel < 0.0f) throw std::invalid_argument("'bevel' must not be negative");
            s.taper = number(j, "taper", 1.0f);
            if (s.taper > 1.0f) throw std::invalid_argument("'taper' must be a number above 0, at most 1");
            if (checked(meshes::extrude(s.outline, s.depth, s.bevel, s.taper)))
                throw std::invalid_argument("the outline encloses nothing");
            break;
        case MeshShape::Kind::Tyre:
            s.radius = number(j, "radius", 0.3f);
            s.width = number(j, "width", 0.12f);
            s.count = wholeNumber(j, "lugs", 0, 0, 128);
            break;
        case MeshShape::Kind::Rim:
            s.radius = number(j, "radius", 0.2f);
            s.width = number(j, "width", 0.08f);
            s.count = wholeNumber(j, "spokes", 0, 0, 96);
            s.spokeWidth = number(j, "spokeWidth", 0.0f, false);
            if (s.spokeWidth < 0.0f) throw std::invalid_argument("'spokeWidth' must not be negative");
            break;
        case MeshShape::Kind::Group: {
            auto list = j.find("parts");
            if (list == j.end() || !list->is_array() || list->empty() || list->size() > kMaxPoints)
                throw std::invalid_argument(
                    "a group needs 'parts': a list of 1 to " + std::to_string(kMaxPoints) +
                    " {\"mesh\": ..., \"position\": ..., \"rotation\": ..., \"slot\": ...}");
            // Each part is bounded on its own; so is their sum, or a few hundred of the largest
            // tubes would ask for gigabytes.
            constexpr size_t kMaxGroupVertices = 500000;
            size_t sum = 0;
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string where = "part " + std::to_string(i) + ": ";
                size_t partVertices = 0;
                // Puts the part's place, counted from 0, in front of the message, so an error in
                // the fourth part begins "part 3: ".
                try {
                    s.parts.push_back(readMeshPart((*list)[i], partVertices));
                } catch (const std::invalid_argument& e) {
                    throw std::invalid_argument(where + e.what());
                }
                sum += partVertices;
                // Tested after each part, so reading stops at the one that crosses the limit.
                // Parts of 300000 and 250000 vertices fail at part 1 with a sum of 550000, and
                // later parts are never generated.
                if (sum > kMaxGroupVertices)
                    throw std::invalid_argument(where + "the group's parts make more than " +
                                                std::to_string(kMaxGroupVertices) + " vertices");
            }
            vertices = sum;
            break;
        }
        default:
            break;
    }
    // Settings another kind reads are refused rather than quietly ignored.
    static const std::map<MeshShape::Kind, std::set<std::string>> own{
        {MeshShape::Kind::Tube, {"radius", "radii", "points", "segments"}},
        {MeshShape::Kind::Lathe, {"profile", "segments"}},
        {MeshShape::Kind::Extrude, {"outline", "depth", "bevel", "taper"}},
        {MeshShape::Kind::Tyre, {"radius", "width", "lugs", "segments"}},
        {MeshShape::Kind::Rim, {"radius", "width", "spokes", "spokeWidth", "segments"}},
        {MeshShape::Kind::Group, {"parts"}},
    };
    // Only kinds listed in the table are held to their own settings; the others, such as a box,
    // are checked against the list of known names alone. A new setting for a listed kind must be
    // added in both places.
    if (auto mine = own.find(s.kind); mine != own.end())
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "kind" && !mine->second.count(it.key()))
                throw std::invalid_argument("a " + std::string(meshKindName(s.kind)) + " has no setting '" +
                                            it.key() + "'");
    shape = std::move(s);
    if (!countVertices) return 0;
    // Box, sphere and the other kinds without a trial mesh have no count yet, so one is generated
    // here just to count its vertices.
    return vertices ? *vertices : generateMesh(shape).vertices.size();
}

}  // namespace

// Asks for no count, so a plain shape is read without making its mesh. Kinds that need a trial
// mesh, and the parts of a group, are still generated once while reading.
void readMeshShape(const nlohmann::json& j, MeshShape& shape) {
    readShape(j, shape, false);
}

}  // namespace rf
