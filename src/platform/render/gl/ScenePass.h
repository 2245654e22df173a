#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FrameData.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuCache.h"

namespace rf::gl {

struct PassStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
};

// Draws the meshes of one camera view. Renderers that share a mesh, sub-mesh, texture and
// shading go out as one instanced draw; transparent ones are drawn back to front afterwards.
class ScenePass {
  public:
    // Bits 0-4 below; bits 5 and up hold the number of local lights (0 to 4).
    enum VariantBits { kLit = 1, kTextured = 2, kFog = 4, kFogExp = 8, kFogExpSquared = 16, kLightShift = 5 };
    bool init(std::string* error);
    ~ScenePass();
    // `betweenPasses` runs after the opaque objects and before the transparent ones (a sky that
    // must show through them); it may change any GL state the pass sets.
    void draw(const FrameData& frame, const CameraView& view, float aspect, GpuCache& cache, PassStats& stats,
              const std::function<void()>& betweenPasses = {});

  private:
    struct Instance {
        float model[16];
        float color[4];
        float uvTransform[4];
        float emission[4];
    };
    struct Variant {
        Program program;
        GLint viewProjection, view, texture, sunDirection, sunColor, ambientSky, ambientEquator,
            ambientGround, lightPositionRange, lightColor, lightDirectionCos, fogColor, fogParams;
        uint64_t frameStamp = 0;  // the view its frame uniforms were last set for
    };
    struct Entry {
        uint64_t key;    // variant, texture, mesh, sub-mesh: entries with equal keys batch
        float distance;  // from the camera to the nearest point of the bounds
        GLuint texture;
        const GpuCache::MeshBuffers* buffers;
        const Mesh* mesh;
        SubMesh subMesh;
        int variant;
        Instance instance;
    };
    static bool sameBatch(const Entry& a, const Entry& b) {
        return a.key == b.key && a.variant == b.variant && a.texture == b.texture && a.mesh == b.mesh &&
               a.subMesh.firstIndex == b.subMesh.firstIndex && a.subMesh.indexCount == b.subMesh.indexCount;
    }
    struct Group {
        size_t first, count;
        float distance;
    };
    Variant* variant(int bits);
    void setFrameUniforms(Variant& v, const FrameData& frame, const CameraView& view,
                          const Mat4& viewProjection);
    void drawEntries(std::vector<Entry>& entries, bool batched, const FrameData& frame,
                     const CameraView& view, const Mat4& viewProjection, PassStats& stats);

    std::map<int, std::unique_ptr<Variant>> variants_;
    std::string buildError_;
    uint64_t viewStamp_ = 0;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<Entry> opaque_, transparent_;
    std::vector<Group> groups_;
    std::vector<Instance> staging_;
};

}  // namespace rf::gl
