/*
 * Draws the visible meshes of one camera view, sharing GL calls between objects that look alike.
 * init builds the common shader variants and the instance buffer, and must succeed before draw is
 * called. draw turns the sub-meshes of items that pass a sphere test into entries in an opaque or
 * a transparent list, then hands each list to drawEntries, with the caller's callback run in
 * between. drawEntries groups entries, uploads their instance data in group order and issues an
 * instanced draw per group. Further variants are compiled on first use, and viewStamp_ tells which
 * of them already hold the current view's uniforms.
 */
#include "platform/render/gl/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/Shaders.h"

namespace rf::gl {
namespace {

// The six clip planes of a view-projection matrix, in world space with normals pointing inward.
// The sphere test may keep an object just outside a corner of the view, but does not reject one
// that reaches into it.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // A point is in view when x, y and z lie between -w and w in clip space, and each of those
        // limits is a sum or difference of two matrix rows. GLM indexes columns, so after the
        // transpose t[i] is row i.
        Mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With unit normals the plane equation gives a true distance, which visible can compare
        // with a radius in world units.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool visible(const Vec3& center, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
        return true;
    }
};

void put(float* dst, Color c) {
    dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
}

// How far the camera is from the nearest point of a mesh's box once placed in the world. Large
// scenery (ground, hills, the track) holds the camera inside its bounding sphere, so the sphere
// would rank it all at distance 0; the box still tells the track in front from the hills behind.
float boxDistance(const Mat4& world, const Bounds& bounds, const Vec3& from) {
    const Vec3 centre = Vec3(world * Vec4(bounds.center(), 1.0f));
    const Vec3 e = bounds.extents();
    Vec3 reach(0.0f);
    // Each turned and scaled axis adds its share of the half-size to the world axes, which gives
    // the world-aligned box around the turned one.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(world[axis])) * e[axis];
    // Axes on which the camera lies within the box count as 0, so a camera inside gets 0. With an
    // offset of (0, 0, 10) and a reach of (2, 1, 3), the differences (-2, -1, 7) become (0, 0, 7)
    // and the distance is 7.
    return glm::length(glm::max(glm::abs(from - centre) - reach, Vec3(0.0f)));
}

// Fog's mode is a shader variant: a uniform choice would cost every pixel all three formulas.
int fogBits(const RenderSettings& s) {
    if (!s.fog) return 0;
    // Linear is kFog alone. The exponential bits come only together with kFog, because variant
    // looks at them only when that bit is set.
    switch (s.fogMode) {
        case FogMode::Linear:
            return ScenePass::kFog;
        case FogMode::Exponential:
            return ScenePass::kFog | ScenePass::kFogExp;
        default:
            return ScenePass::kFog | ScenePass::kFogExpSquared;
    }
}

}  // namespace

// Returns false with the shader build log in error, if given. The instance buffer is made last, so
// after a failure there is none to draw with.
bool ScenePass::init(std::string* error) {
    // The common variants are built now, so a broken driver shows at start-up, not mid-ride.
    for (int bits : {int(kLit), kLit | kTextured}) {
        if (!variant(bits)) {
            if (error) *error = buildError_;
            return false;
        }
    }
    GenBuffers(1, &instanceBuffer_);
    return true;
}

// Needs the GL context current whenever there is a buffer to delete; without a successful init no
// GL call is made here.
ScenePass::~ScenePass() {
    if (instanceBuffer_ && loaded()) DeleteBuffers(1, &instanceBuffer_);
}

// Finds or builds the program for a set of VariantBits; null when it does not build, which callers
// must check. The pointer stays good for the life of the pass, since the map owns each variant
// through its own allocation and drops none.
ScenePass::Variant* ScenePass::variant(int bits) {
    auto it = variants_.find(bits);
    if (it != variants_.end()) return it->second.get();
    std::string defines;
    if (bits & kLit) defines += "#define LIT\n";
    if (bits & kTextured) defines += "#define TEXTURED\n";
    if (bits & kFog)
        defines += std::string("#define FOG\n#define FOG_MODE ") +
                   (bits & kFogExp          ? "1"
                    : bits & kFogExpSquared ? "2"
                                            : "0") +
                   "\n";
    // The count sits above the five flag bits: 71 is 64 + 7, so 71 >> 5 gives 2 lights. Zero
    // leaves LOCAL_LIGHTS undefined, which removes the per-pixel lighting code altogether.
    if (int lights = bits >> kLightShift) defines += "#define LOCAL_LIGHTS " + std::to_string(lights) + "\n";
    auto v = std::make_unique<Variant>();
    if (!v->program.build(shaders::kSceneVertex, shaders::kSceneFragment, &buildError_, defines)) {
        log::error("scene shader variant " + std::to_string(bits) + ": " + buildError_);
        variants_.emplace(bits, nullptr);  // do not retry every frame
        return nullptr;
    }
    Program& p = v->program;
    // Uniforms that the defines compile out have no location. setFrameUniforms checks for a
    // negative one before the light and fog blocks, and GL ignores writes to location -1 for the
    // rest.
    v->viewProjection = p.uniform("uViewProjection");
    v->view = p.uniform("uView");
    v->texture = p.uniform("uTexture");
    v->sunDirection = p.uniform("uSunDirection");
    v->sunColor = p.uniform("uSunColor");
    v->ambientSky = p.uniform("uAmbientSky");
    v->ambientEquator = p.uniform("uAmbientEquator");
    v->ambientGround = p.uniform("uAmbientGround");
    v->lightPositionRange = p.uniform("uLightPositionRange");
    v->lightColor = p.uniform("uLightColor");
    v->lightDirectionCos = p.uniform("uLightDirectionCos");
    v->fogColor = p.uniform("uFogColor");
    v->fogParams = p.uniform("uFogParams");
    return variants_.emplace(bits, std::move(v)).first->second.get();
}

// Sets what is the same for all objects of a view. The variant's program must be in use, because
// these calls write to the current program.
void ScenePass::setFrameUniforms(Variant& v, const FrameData& frame, const CameraView& view,
                                 const Mat4& viewProjection) {
    const RenderSettings& s = frame.settings;
    UniformMatrix4fv(v.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    UniformMatrix4fv(v.view, 1, GL_FALSE, glm::value_ptr(view.view));
    Uniform1i(v.texture, 0);
    // Without a sun the colour stays black, so the shader's sun term is zero whatever the
    // direction holds.
    Vec3 sunColor(0.0f);
    if (frame.sun.present)
        sunColor = Vec3(frame.sun.color.r, frame.sun.color.g, frame.sun.color.b) * frame.sun.intensity;
    Uniform3f(v.sunDirection, frame.sun.direction.x, frame.sun.direction.y, frame.sun.direction.z);
    Uniform3f(v.sunColor, sunColor.x, sunColor.y, sunColor.z);
    // A negative intensity becomes 0 and a NaN or infinite one becomes 1, so a bad setting cannot
    // spread into the lit colours.
    float k = std::isfinite(s.ambientIntensity) ? std::max(0.0f, s.ambientIntensity) : 1.0f;
    Uniform3f(v.ambientSky, s.ambientSkyColor.r * k, s.ambientSkyColor.g * k, s.ambientSkyColor.b * k);
    Uniform3f(v.ambientEquator, s.ambientEquatorColor.r * k, s.ambientEquatorColor.g * k,
              s.ambientEquatorColor.b * k);
    Uniform3f(v.ambientGround, s.ambientGroundColor.r * k, s.ambientGroundColor.g * k,
              s.ambientGroundColor.b * k);

    if (v.lightPositionRange >= 0) {
        // Four vec4 slots each, matching the arrays of size 4 in the fragment shader. Slots
        // without a light stay zero.
        float posRange[16] = {}, color[16] = {}, dirCos[16] = {};
        int count = static_cast<int>(std::min<size_t>(frame.lights.size(), 4));
        for (int i = 0; i < count; ++i) {
            const LocalLight& l = frame.lights[i];
            posRange[i * 4 + 0] = l.position.x, posRange[i * 4 + 1] = l.position.y,
                             posRange[i * 4 + 2] = l.position.z;
            posRange[i * 4 + 3] = l.range;
            color[i * 4 + 0] = l.color.r * l.intensity, color[i * 4 + 1] = l.color.g * l.intensity;
            color[i * 4 + 2] = l.color.b * l.intensity;
            dirCos[i * 4 + 0] = l.direction.x, dirCos[i * 4 + 1] = l.direction.y,
                           dirCos[i * 4 + 2] = l.direction.z;
            dirCos[i * 4 + 3] = l.cosHalfAngle;
        }
        Uniform4fv(v.lightPositionRange, 4, posRange);
        Uniform4fv(v.lightColor, 4, color);
        Uniform4fv(v.lightDirectionCos, 4, dirCos);
    }
    if (v.fogParams >= 0) {
        float mode = s.fogMode == FogMode::Linear ? 0.0f : s.fogMode == FogMode::Exponential ? 1.0f : 2.0f;
        Uniform3f(v.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
        // A negative density would make the exponential factor exceed 1 and push colours away from
        // the fog instead of toward it, hence the clamp.
        Uniform4f(v.fogParams, std::max(0.0f, s.fogDensity), s.fogStartDistance, s.fogEndDistance, mode);
    }
}

// Adds to stats without resetting them. Each item must carry a mesh and a renderer, as both are
// used unchecked.
void ScenePass::draw(const FrameData& frame, const CameraView& view, float aspect, GpuCache& cache,
                     PassStats& stats, const std::function<void()>& betweenPasses) {
    const Mat4 viewProjection = view.projection(aspect) * view.view;
    const Frustum frustum(viewProjection);
    opaque_.clear();
    transparent_.clear();
    // A new stamp makes every variant's uniforms stale. It is at least 1 here, so a freshly built
    // variant, whose stamp is 0, gets its uniforms on first use.
    ++viewStamp_;
    int frameBits = 0;
    frameBits |= fogBits(frame.settings);
    // Capped at 4, the size of the shader's light arrays.
    frameBits |= static_cast<int>(std::min<size_t>(frame.lights.size(), 4)) << kLightShift;

    for (const DrawItem& item : frame.items) {
        const Mesh& mesh = *item.mesh;
        Vec3 center = Vec3(item.world * Vec4(mesh.bounds.center(), 1.0f));
        // The longest transformed axis bounds the stretch in any direction for rotation with
        // uneven scale, so the sphere still encloses the mesh.
        float scale = std::max({glm::length(Vec3(item.world[0])), glm::length(Vec3(item.world[1])),
                                glm::length(Vec3(item.world[2]))});
        float radius = glm::length(mesh.bounds.extents()) * scale;
        if (!frustum.visible(center, radius)) {
            ++stats.culled;
            continue;
        }
        const GpuCache::MeshBuffers* buffers = nullptr;
        float distance = glm::length(center - view.position);
        const float nearest = boxDistance(item.world, mesh.bounds, view.position);
        // Objects out of reach of every local light use a variant without them.
        bool reached = false;
        // The light's range is tested as a full sphere, without regard to a spot's cone, so an
        // object beside the cone may still take the costlier variant.
        for (const LocalLight& l : frame.lights)
            reached |= glm::length(l.position - center) < l.range + radius;
        // A mesh without sub-meshes is drawn as one that spans all its indices.
        size_t subCount = mesh.subMeshes.empty() ? 1 : mesh.subMeshes.size();
        for (size_t s = 0; s < subCount; ++s) {
            SubMesh sub = mesh.subMeshes.empty() ? SubMesh{0, static_cast<uint32_t>(mesh.indices.size())}
                                                 : mesh.subMeshes[s];
            if (sub.indexCount == 0) continue;
            const Material* mat = item.renderer->materialForSubMesh(s);
            if (!mat) continue;
            // Fetched at most once per item, and only when a sub-mesh has indices and a material.
            // Entries keep the pointer until they are drawn, so it must stay valid while other
            // meshes are fetched.
            if (!buffers) buffers = &cache.mesh(item.mesh);
            Entry e;
            e.texture = mat->texture() ? cache.texture(mat->texture(), GpuCache::Sampling::Repeat) : 0;
            e.buffers = buffers;
            e.mesh = &mesh;
            e.subMesh = sub;
            bool lit =
                mat->shading == Material::Shading::Lit || mat->shading == Material::Shading::Transparent;
            e.variant = frameBits | (lit ? kLit : 0) | (e.texture ? kTextured : 0);
            // Keeps the flag and fog bits and drops the light count: 71 & 31 leaves 7, lit,
            // textured and fogged.
            if (!lit || !reached) e.variant &= (1 << kLightShift) - 1;
            std::memcpy(e.instance.model, glm::value_ptr(item.world), sizeof e.instance.model);
            put(e.instance.color, mat->color);
            e.instance.uvTransform[0] = mat->tiling.x, e.instance.uvTransform[1] = mat->tiling.y;
            e.instance.uvTransform[2] = mat->offset.x, e.instance.uvTransform[3] = mat->offset.y;
            put(e.instance.emission, mat->emission);
            // From the top, the key holds 8 bits of variant, 12 of texture, 36 of mesh address and
            // 8 of sub-mesh. The largest variant is 159 and fits, but the other fields can be cut
            // short, so sameBatch compares the full values as well.
            uint64_t meshId = reinterpret_cast<uintptr_t>(&mesh) & 0xFFFFFFFFFull;
            e.key = (static_cast<uint64_t>(e.variant & 0xFF) << 56) |
                    (static_cast<uint64_t>(e.texture & 0xFFF) << 44) | (meshId << 8) | (s & 0xFF);
            // An unlit material with an alpha of 0.5 blends too. The texture's own alpha plays no
            // part in the choice.
            bool blended = mat->shading == Material::Shading::Transparent || mat->color.a < 0.999f;
            if (blended) {
                // Blended entries are ranked by the centre of their bounds, opaque ones by the
                // nearest point of their box.
                e.distance = distance;
                transparent_.push_back(e);
            } else {
                e.distance = nearest;
                opaque_.push_back(e);
            }
        }
    }

    ActiveTexture(GL_TEXTURE0);
    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LESS);
    DepthMask(GL_TRUE);
    Disable(GL_BLEND);
    Enable(GL_CULL_FACE);
    CullFace(GL_BACK);
    FrontFace(GL_CW);
    drawEntries(opaque_, true, frame, view, viewProjection, stats);
    if (betweenPasses) betweenPasses();

    if (!transparent_.empty()) {
        // The callback may have changed any of this state, so it is set again rather than assumed.
        Enable(GL_DEPTH_TEST);
        DepthFunc(GL_LESS);
        Enable(GL_BLEND);
        // Alpha uses a source factor of one so that coverage builds up: 0.5 over an opaque 1 stays
        // 1, where a source-alpha factor would give 0.75.
        BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are tested against the opaque depth but do not write it, so they cannot
        // hide one another. Culling is off so that their back faces show.
        DepthMask(GL_FALSE);
        Disable(GL_CULL_FACE);
        drawEntries(transparent_, false, frame, view, viewProjection, stats);
        // Clearing the depth buffer obeys this mask, so leaving it off would make a later clear do
        // nothing.
        DepthMask(GL_TRUE);
        Disable(GL_BLEND);
    }
    // Keeps later index buffer or attribute calls from altering the last mesh's vertex array.
    BindVertexArray(0);
}

void ScenePass::drawEntries(std::vector<Entry>& entries, bool batched, const FrameData& frame,
                            const CameraView& view, const Mat4& viewProjection, PassStats& stats) {
    if (entries.empty()) return;
    groups_.clear();
    if (batched) {
        // Batches of equal keys, nearest batch first so the depth test rejects hidden pixels
        // before they are shaded.
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.key < b.key; });
        // Equal keys are adjacent after the sort, so one pass finds the runs. A run takes the
        // distance of its nearest member.
        for (size_t i = 0; i < entries.size();) {
            size_t j = i;
            float nearest = entries[i].distance;
            while (j < entries.size() && sameBatch(entries[j], entries[i]))
                nearest = std::min(nearest, entries[j++].distance);
            groups_.push_back({i, j - i, nearest});
            i = j;
        }
        // Being stable, the sort keeps key order between groups at equal distance, so those that
        // share a program or texture stay together.
        std::stable_sort(groups_.begin(), groups_.end(),
                         [](const Group& a, const Group& b) { return a.distance < b.distance; });
    } else {
        // Blending depends on order, so each entry is a group of its own, farthest first; merging
        // equal ones could draw across something between them.
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.distance > b.distance; });
        for (size_t i = 0; i < entries.size(); ++i) groups_.push_back({i, 1, entries[i].distance});
    }

    staging_.clear();
    staging_.reserve(entries.size());
    // Laid out in group order, so that each group is one unbroken run and instanceOffset below can
    // find it by counting.
    for (const Group& g : groups_)
        for (size_t k = 0; k < g.count; ++k) staging_.push_back(entries[g.first + k].instance);
    BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t bytes = staging_.size() * sizeof(Instance);
    // Doubling avoids growing on each small increase: an Instance is 112 bytes, so going from room
    // for 100 to 101 instances raises 11200 bytes to 22400.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
               GL_STREAM_DRAW);  // orphan
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());

    // Tracking starts afresh on each call, because the callback between the passes may have bound
    // other objects.
    GLuint boundTexture = ~0u;
    Variant* bound = nullptr;
    int boundBits = -1;
    const GpuCache::MeshBuffers* boundMesh = nullptr;
    size_t instanceOffset = 0;
    for (const Group& g : groups_) {
        const Entry& e = entries[g.first];
        size_t base = instanceOffset * sizeof(Instance);
        // Advanced before the skip for a failed variant, so the groups after it still read their
        // own instances.
        instanceOffset += g.count;
        if (e.variant != boundBits) {
            boundBits = e.variant;
            bound = variant(e.variant);
            if (bound) {
                bound->program.use();
                // Uniform values belong to the program, so a variant used by both lists, or
                // returned to within one, is filled once per view.
                if (bound->frameStamp != viewStamp_) {
                    setFrameUniforms(*bound, frame, view, viewProjection);
                    bound->frameStamp = viewStamp_;
                }
            }
        }
        if (!bound) continue;
        if (e.texture && e.texture != boundTexture) {
            BindTexture(GL_TEXTURE_2D, e.texture);
            boundTexture = e.texture;
        }
        if (e.buffers != boundMesh) {
            BindVertexArray(e.buffers->vao);
            boundMesh = e.buffers;
        }
        // Point the per-instance attributes at this batch's run of the instance buffer.
        BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Seven vec4s at locations 3 to 9: four model columns, colour, texture transform and
        // emission. For a group starting at instance 10 the base is 1120, and the colour, at k =
        // 4, starts at byte 1184. OpenGL 3.3 has no base-instance draw, so the pointers move
        // instead.
        for (int k = 0; k < 7; ++k) {
            GLuint loc = 3 + k;
            EnableVertexAttribArray(loc);
            VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                reinterpret_cast<void*>(base + static_cast<size_t>(k) * 4 * sizeof(float)));
            VertexAttribDivisor(loc, 1);
        }
        DrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(e.subMesh.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(e.subMesh.firstIndex) * sizeof(uint32_t)),
            static_cast<GLsizei>(g.count));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(g.count);
    }
}

}  // namespace rf::gl
