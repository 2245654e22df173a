#pragma once
// Scenery that stays put is drawn as merged meshes: the sub-meshes that share everything but
// their geometry (shader, texture, colour, tiling, emission) and lie in one stretch of the course
// go out as one mesh already placed in the world, one draw instead of one per tree and rock.
//
// Nothing marks an object as static: a part settles once it has been offered with the same
// mesh, placement and look for kSettleViews views in a row. A batch is drawn only while every one
// of its parts is offered again unchanged; when one moves, changes its look, is switched off or
// goes, the batch breaks, its parts are handed back to be drawn one by one that very view, and
// they settle again from scratch. So a batch never shows anything the scene does not.
//
// This class holds no GL: it decides the batches and builds their geometry; the renderer uploads
// and draws them.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace rf {

// Everything a sub-mesh is drawn with besides its geometry and placement.
struct BatchLook {
    int variant = 0;       // the renderer's shader choice
    uint32_t texture = 0;  // the renderer's texture name
    float color[4] = {};
    float uvTransform[4] = {};
    float emission[4] = {};
    bool operator==(const BatchLook& o) const;
    bool operator<(const BatchLook& o) const;
};

// One sub-mesh of one renderer as a view would draw it.
struct BatchPart {
    const void* owner = nullptr;  // the renderer
    size_t slot = 0;              // its sub-mesh
    std::shared_ptr<const Mesh> mesh;
    SubMesh range;
    Mat4 world{1.0f};
    BatchLook look;
};

class StaticBatching {
  public:
    // Views a part must stay the same before it joins a batch (half a second at 60 pictures).
    static constexpr int kSettleViews = 30;
    // Width of the stretch of the course (world x, metres) one batch covers, so that batches far
    // off the screen are still left out by culling.
    static constexpr float kCellWidth = 20.0f;

    struct Batch {
        uint64_t id = 0;
        BatchLook look;
        // World-space geometry until the renderer has uploaded it and called releaseGeometry.
        std::shared_ptr<Mesh> geometry;
        Bounds bounds;  // world space
        uint32_t indexCount = 0;
        size_t parts = 0;
    };

    // Starts a view: every part the view draws is offered once.
    void beginView();
    // True when a batch may draw the part this view. `visible` is whether the view would draw it
    // alone (culling); it is handed back with the part if its batch breaks.
    bool offer(const BatchPart& part, bool visible);
    // Ends the view. `handedBack` receives the parts of batches that broke this view, with their
    // visibility, to be drawn one by one; the batches that are whole are returned. New batches
    // are made here from parts that have settled.
    std::vector<Batch*> endView(std::vector<std::pair<BatchPart, bool>>& handedBack);
    // Ids of the batches that broke since the last call (their GL copies can go).
    std::vector<uint64_t> takeBroken();
    void releaseGeometry(Batch& batch) { batch.geometry.reset(); }

    size_t batchCount() const { return batches_.size(); }

  private:
    struct PartKey {
        const void* owner;
        size_t slot;
        bool operator==(const PartKey& o) const { return owner == o.owner && slot == o.slot; }
    };
    struct PartKeyHash {
        size_t operator()(const PartKey& k) const {
            return std::hash<const void*>()(k.owner) * 31u + std::hash<size_t>()(k.slot);
        }
    };
    struct Track {
        BatchPart part;
        int sameViews = 0;
        uint64_t lastView = 0;
        uint64_t batch = 0;  // 0 when in none
        bool visible = false;
    };
    struct Live {
        Batch batch;
        std::vector<PartKey> members;
        size_t seen = 0;  // members offered unchanged this view
        bool broken = false;
    };

    static bool samePart(const BatchPart& a, const BatchPart& b);
    void breakBatch(Live& live, std::vector<std::pair<BatchPart, bool>>& handedBack);
    void formBatches();
    Live makeBatch(const BatchLook& look, const std::vector<PartKey>& members);

    std::unordered_map<PartKey, Track, PartKeyHash> tracks_;
    std::map<uint64_t, Live> batches_;
    std::vector<uint64_t> broken_;
    uint64_t view_ = 0;
    bool formPending_ = false;  // a part settled or a batch broke: look for new batches
    uint64_t nextId_ = 1;
};

}  // namespace rf
