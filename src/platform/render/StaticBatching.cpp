/*
 * Merges sub-meshes that hold still into world-space meshes, judged view by view. A view runs
 * beginView, then offer for its parts, then endView: offer compares a part with its track and
 * counts it towards its batch, and endView breaks batches whose count falls short, forgets tracks
 * that were not offered and only then forms new batches. Tracks and batches name each other by id
 * and key, not by pointer. A batch formed at the end of one view is first drawn in the next.
 */
#include "platform/render/StaticBatching.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

namespace rf {

// The float arrays are compared as bytes, so 0.0 and -0.0 are different looks. operator< agrees
// with this, which the map in formBatches needs to group equal looks.
bool BatchLook::operator==(const BatchLook& o) const {
    return variant == o.variant && texture == o.texture && std::memcmp(color, o.color, sizeof color) == 0 &&
           std::memcmp(uvTransform, o.uvTransform, sizeof uvTransform) == 0 &&
           std::memcmp(emission, o.emission, sizeof emission) == 0;
}

bool BatchLook::operator<(const BatchLook& o) const {
    if (variant != o.variant) return variant < o.variant;
    if (texture != o.texture) return texture < o.texture;
    if (int c = std::memcmp(color, o.color, sizeof color)) return c < 0;
    if (int c = std::memcmp(uvTransform, o.uvTransform, sizeof uvTransform)) return c < 0;
    return std::memcmp(emission, o.emission, sizeof emission) < 0;
}

// The mesh is compared by pointer and the matrix byte for byte, so the smallest movement counts as
// a change.
bool StaticBatching::samePart(const BatchPart& a, const BatchPart& b) {
    return a.owner == b.owner && a.slot == b.slot && a.mesh == b.mesh &&
           a.range.firstIndex == b.range.firstIndex && a.range.indexCount == b.range.indexCount &&
           std::memcmp(&a.world, &b.world, sizeof a.world) == 0 && a.look == b.look;
}

void StaticBatching::beginView() {
    ++view_;
    for (auto& [id, live] : batches_) live.seen = 0;
}

bool StaticBatching::offer(const BatchPart& part, bool visible) {
    Track& t = tracks_[PartKey{part.owner, part.slot}];
    if (t.lastView == view_) return false;  // offered twice in one view: draw it plainly
    // A fresh track has lastView 0, which in view 1 looks like the view before; the mesh test
    // rules it out.
    const bool unchanged = t.lastView + 1 == view_ && t.part.mesh && samePart(t.part, part);
    t.sameViews = unchanged ? t.sameViews + 1 : 1;
    // Equality raises the flag once, not in every later view. A part first offered in view 1
    // settles in view 30 and can be drawn batched from view 31.
    if (t.sameViews == kSettleViews) formPending_ = true;
    t.part = part;
    t.lastView = view_;
    t.visible = visible;
    if (!t.batch) return false;
    auto live = batches_.find(t.batch);
    if (live == batches_.end()) {
        t.batch = 0;
        return false;
    }
    if (!unchanged) {
        live->second.broken = true;  // the others are handed back when the view ends
        // With its link cleared, breakBatch passes this part over; the caller already draws it
        // alone because of the false returned here.
        t.batch = 0;
        return false;
    }
    ++live->second.seen;
    return true;
}

void StaticBatching::breakBatch(Live& live, std::vector<std::pair<BatchPart, bool>>& handedBack) {
    for (const PartKey& key : live.members) {
        auto t = tracks_.find(key);
        if (t == tracks_.end() || t->second.batch != live.batch.id) continue;
        // A member that was not offered this view must not be drawn, so it is not handed back.
        if (t->second.lastView == view_) handedBack.emplace_back(t->second.part, t->second.visible);
        // sameViews is kept, so the unchanged members still count as settled and can regroup in
        // this same endView.
        t->second.batch = 0;
    }
    broken_.push_back(live.batch.id);
    formPending_ = true;  // what is left of it may batch again at once
}

std::vector<StaticBatching::Batch*> StaticBatching::endView(
    std::vector<std::pair<BatchPart, bool>>& handedBack) {
    std::vector<Batch*> whole;
    for (auto it = batches_.begin(); it != batches_.end();) {
        Live& live = it->second;
        // A part counts at most once per view, so a smaller count means a member was missing.
        if (live.broken || live.seen != live.members.size()) {
            breakBatch(live, handedBack);
            it = batches_.erase(it);
        } else {
            ++it;
        }
    }
    // This has to precede formBatches, or a new batch could include parts the view no longer has.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.lastView != view_)
            it = tracks_.erase(it);  // switched off or gone: it starts over when it shows again
        else
            ++it;
    }
    // Map nodes stay put when others are inserted, so these pointers survive formBatches; they
    // last until a later endView erases the batch.
    for (auto& [id, live] : batches_) whole.push_back(&live.batch);
    if (formPending_) formBatches();
    return whole;
}

std::vector<uint64_t> StaticBatching::takeBroken() {
    return std::exchange(broken_, {});
}

void StaticBatching::formBatches() {
    formPending_ = false;
    std::map<std::pair<BatchLook, long>, std::vector<PartKey>> groups;
    for (const auto& [key, t] : tracks_) {
        if (t.batch || t.sameViews < kSettleViews || !t.part.mesh) continue;
        const Vec3 centre = Vec3(t.part.world * Vec4(t.part.mesh->bounds.center(), 1.0f));
        if (!std::isfinite(centre.x)) continue;
        // floor keeps cells equally wide across zero: x = -5 falls in cell -1 and x = 5 in cell 0,
        // where a plain cast would put both in 0.
        const long cell = static_cast<long>(std::floor(centre.x / kCellWidth));
        groups[{t.part.look, cell}].push_back(key);
    }
    for (auto& [lookAndCell, members] : groups) {
        if (members.size() < 2) continue;  // one part alone gains nothing
        Live live = makeBatch(lookAndCell.first, members);
        if (live.batch.indexCount == 0) continue;
        const uint64_t id = live.batch.id;
        for (const PartKey& key : members) tracks_[key].batch = id;
        batches_.emplace(id, std::move(live));
    }
}

StaticBatching::Live StaticBatching::makeBatch(const BatchLook& look, const std::vector<PartKey>& members) {
    Live live;
    live.batch.id = nextId_++;
    live.batch.look = look;
    live.members = members;
    auto merged = std::make_shared<Mesh>();
    std::vector<uint32_t> remap;
    for (const PartKey& key : members) {
        const BatchPart& part = tracks_[key].part;
        const Mesh& mesh = *part.mesh;
        const glm::mat3 m(part.world);
        // The scene shader's normal transform for a placed mesh, done once here.
        const Vec3 invScale2 =
            1.0f /
            glm::max(Vec3(glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])), Vec3(1e-12f));
        remap.assign(mesh.vertices.size(), std::numeric_limits<uint32_t>::max());
        const uint32_t end = std::min<uint32_t>(part.range.firstIndex + part.range.indexCount,
                                                static_cast<uint32_t>(mesh.indices.size()));
        // A trailing group of fewer than three indices is dropped.
        for (uint32_t i = part.range.firstIndex; i + 2 < end; i += 3) {
            const uint32_t* tri = &mesh.indices[i];
            if (tri[0] >= mesh.vertices.size() || tri[1] >= mesh.vertices.size() ||
                tri[2] >= mesh.vertices.size())
                continue;
            for (int k = 0; k < 3; ++k) {
                const uint32_t source = tri[k];
                // The maximum value marks a vertex not copied yet, so triangles of one part go on
                // sharing vertices.
                if (remap[source] == std::numeric_limits<uint32_t>::max()) {
                    const Vertex& v = mesh.vertices[source];
                    Vertex placed;
                    placed.position = Vec3(part.world * Vec4(v.position, 1.0f));
                    // With a scale of 2 along x, the normal's x is divided by 4 and then
                    // multiplied by 2, giving the inverse scale a normal needs.
                    placed.normal = glm::normalize(m * (v.normal * invScale2));
                    placed.uv = v.uv;
                    remap[source] = static_cast<uint32_t>(merged->vertices.size());
                    merged->vertices.push_back(placed);
                }
                merged->indices.push_back(remap[source]);
            }
        }
        live.batch.parts++;
    }
    merged->subMeshes = {SubMesh{0, static_cast<uint32_t>(merged->indices.size())}};
    merged->recalculateBounds();
    // Bounds and index count are copied out because they are still needed after releaseGeometry
    // drops the mesh.
    live.batch.bounds = merged->bounds;
    live.batch.indexCount = static_cast<uint32_t>(merged->indices.size());
    live.batch.geometry = std::move(merged);
    return live;
}

}  // namespace rf
