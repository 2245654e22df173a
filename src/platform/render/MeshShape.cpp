#include "platform/render/MeshShape.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace rf {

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

void put(std::string& out, float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
    out.push_back(',');
}

}  // namespace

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
            put(k, track.width), put(k, track.thickness), put(k, track.hasFloor ? track.floorY : NAN);
            for (const Vec2& p : track.points) put(k, p.x), put(k, p.y);
            break;
    }
    return k;
}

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
    }
    return "none";
}

Mesh generateMesh(const MeshShape& shape) {
    switch (shape.kind) {
        case MeshShape::Kind::None:
            return {};
        case MeshShape::Kind::Box:
            return meshes::box(shape.size);
        case MeshShape::Kind::Sphere:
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
    }
    return {};
}

std::shared_ptr<const Mesh> sharedMesh(const MeshShape& shape) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const Mesh>> cache;
    std::string key = shape.key();
    std::lock_guard lock(mutex);
    if (auto hit = cache[key].lock()) return hit;
    for (auto it = cache.begin(); it != cache.end();)
        it = it->second.expired() && it->first != key ? cache.erase(it) : ++it;
    auto mesh = std::make_shared<const Mesh>(generateMesh(shape));
    cache[key] = mesh;
    return mesh;
}

namespace {

float number(const nlohmann::json& j, const char* name, float fallback, bool positiveOnly = true) {
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::invalid_argument(std::string("'") + name + "' must be a number");
    float v = it->get<float>();
    if (!std::isfinite(v) || (positiveOnly && v <= 0.0f))
        throw std::invalid_argument(std::string("'") + name + "' must be a positive number");
    return v;
}

std::vector<float> numbers(const nlohmann::json& j, const char* name, size_t count) {
    auto it = j.find(name);
    if (it == j.end()) return {};
    bool ok = it->is_array() && it->size() == count;
    std::vector<float> out;
    if (ok)
        for (const auto& e : *it) {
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

MeshShape::Kind kindFromName(const std::string& name) {
    for (auto k :
         {MeshShape::Kind::Box, MeshShape::Kind::Sphere, MeshShape::Kind::Cylinder, MeshShape::Kind::Capsule,
          MeshShape::Kind::Plane, MeshShape::Kind::Quad, MeshShape::Kind::Track, MeshShape::Kind::None})
        if (name == meshKindName(k)) return k;
    throw std::invalid_argument("unknown mesh kind '" + name +
                                "' (box, sphere, cylinder, capsule, plane, quad, track or none)");
}

}  // namespace

void readMeshShape(const nlohmann::json& j, MeshShape& shape) {
    if (j.is_string()) {  // "box", "sphere": the default size
        MeshShape s;
        s.kind = kindFromName(j.get<std::string>());
        if (s.kind == MeshShape::Kind::Plane) s.size = {10, 0, 10};
        if (s.kind == MeshShape::Kind::Track) throw std::invalid_argument("a track needs its points");
        shape = s;
        return;
    }
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string())
        throw std::invalid_argument("expected a mesh: {\"kind\": \"box\", ...}");
    static const std::set<std::string> known{"kind",   "size",  "radius",    "height", "segments",
                                             "points", "width", "thickness", "floor"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) throw std::invalid_argument("unknown mesh setting '" + it.key() + "'");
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
                s.track.floorY = number(j, "floor", 0.0f, false);
            }
            if (meshes::track(s.track).empty())
                throw std::invalid_argument("a track needs at least two different points");
            break;
        }
        default:
            break;
    }
    shape = std::move(s);
}

}  // namespace rf
