/*
 * Draws the sky in two steps: an indexed dome of unit directions coloured by the sky material,
 * then a sun quad blended over it. init builds the sun program, the dome buffers and the cloud
 * texture, and must succeed before draw is called. draw turns the material into a set of feature
 * bits, and variant compiles the matching shader on first use and keeps it in variants_. The sun
 * step relies on the depth state draw has set, and draw puts the depth mask and function back at
 * the end.
 */
#include "platform/render/gl/SkyPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Textures.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/Shaders.h"

namespace rf::gl {

// Compiles only the variant without stars or clouds, so a broken sky shader shows up here; the
// others wait for the first draw that needs them. A failure returns before any buffer or texture
// is created.
bool SkyPass::init(std::string* error) {
    if (!variant(0) || !sun_.build(shaders::kSunVertex, shaders::kSunFragment, &buildError_)) {
        if (error) *error = buildError_;
        return false;
    }
    sunViewRotationProjection_ = sun_.uniform("uViewRotationProjection");
    sunDistance_ = sun_.uniform("uDistance");
    sunCentre_ = sun_.uniform("uCentre");
    sunRight_ = sun_.uniform("uRight");
    sunUp_ = sun_.uniform("uUp");
    sunExtent_ = sun_.uniform("uExtent");
    sunColor_ = sun_.uniform("uSunColor");
    sunSize_ = sun_.uniform("uSunSize");

    // The dome: rings of unit directions, closer together near the horizon.
    const float elevations[] = {-90, -60, -35, -20, -10, -5, -2.5f, -1, 0, 1, 2.5f, 5, 10, 20, 35, 60, 90};
    // A ring has 33 vertices, the last repeating the direction of the first, so the strip closes
    // without wrapping indices. The 17 rings give 561 vertices.
    const int segments = 32;
    std::vector<float> positions;
    for (float e : elevations) {
        float el = glm::radians(e);
        for (int j = 0; j <= segments; ++j) {
            float az = 2.0f * math::kPi * static_cast<float>(j) / segments;
            positions.insert(positions.end(),
                             {std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)});
        }
    }
    std::vector<uint32_t> indices;
    const uint32_t stride = segments + 1, rings = static_cast<uint32_t>(std::size(elevations));
    for (uint32_t i = 0; i + 1 < rings; ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // a lies on ring i and b straight above it on the next ring. For i = 1, j = 0 that is
            // 33 and 66, giving triangles 33, 66, 67 and 33, 67, 34. At the poles a ring shrinks
            // to a point, so one triangle of each pair there has practically no area.
            uint32_t a = i * stride + j, b = a + stride;
            indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    domeIndices_ = static_cast<GLsizei>(indices.size());
    GenVertexArrays(1, &domeVao_);
    GenBuffers(1, &domeVbo_);
    GenBuffers(1, &domeIbo_);
    BindVertexArray(domeVao_);
    BindBuffer(GL_ARRAY_BUFFER, domeVbo_);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)), positions.data(),
               GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so this has to happen while
    // domeVao_ is bound.
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, domeIbo_);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    BindVertexArray(0);
    GenVertexArrays(1, &emptyVao_);

    Image clouds = textures::noise(256, 6, {0, 0, 0, 1}, {1, 1, 1, 1}, 11);
    GenTextures(1, &cloudTexture_);
    BindTexture(GL_TEXTURE_2D, cloudTexture_);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // This filter reads mip levels; without a full chain the texture would be incomplete and could
    // not be sampled properly.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    uploadImage(clouds, true);
    return true;
}

// Names still at 0 belong to a pass whose init never ran or returned early, and are skipped.
SkyPass::~SkyPass() {
    if (!loaded()) return;
    if (domeVao_) DeleteVertexArrays(1, &domeVao_);
    if (domeVbo_) DeleteBuffers(1, &domeVbo_);
    if (domeIbo_) DeleteBuffers(1, &domeIbo_);
    if (emptyVao_) DeleteVertexArrays(1, &emptyVao_);
    if (cloudTexture_) DeleteTextures(1, &cloudTexture_);
}

// Returns the program for a combination of Bits, or null if it does not compile. Bits 3, for
// example, defines both STARS and CLOUDS. The map owns the variant through a unique_ptr, so the
// pointer stays valid when more are added.
SkyPass::Variant* SkyPass::variant(int bits) {
    auto it = variants_.find(bits);
    if (it != variants_.end()) return it->second.get();
    std::string defines;
    if (bits & kStars) defines += "#define STARS\n";
    if (bits & kClouds) defines += "#define CLOUDS\n";
    auto v = std::make_unique<Variant>();
    if (!v->program.build(shaders::kSkyVertex, shaders::kSkyFragment, &buildError_, defines)) {
        log::error("sky shader variant " + std::to_string(bits) + ": " + buildError_);
        // Remembering the failure as null keeps a broken variant from being compiled and logged
        // again on each frame.
        variants_.emplace(bits, nullptr);
        return nullptr;
    }
    Program& p = v->program;
    v->viewRotationProjection = p.uniform("uViewRotationProjection");
    v->distance = p.uniform("uDistance");
    v->top = p.uniform("uTop");
    v->horizon = p.uniform("uHorizon");
    v->bottom = p.uniform("uBottom");
    v->stars = p.uniform("uStars");
    v->clouds = p.uniform("uClouds");
    v->cloudOffset = p.uniform("uCloudOffset");
    v->cloudTexture = p.uniform("uCloudTexture");
    return variants_.emplace(bits, std::move(v)).first->second.get();
}

// Gives false when there is no skybox at all. A material of another shading counts as plain
// because draw shows it in one colour, whatever its star and cloud values.
bool SkyPass::isPlain(const FrameData& frame) {
    const Material* sky = frame.settings.skybox.get();
    return sky &&
           (sky->shading != Material::Shading::Sky || (sky->sky.stars <= 0.0f && sky->sky.clouds <= 0.0f));
}

void SkyPass::draw(const FrameData& frame, const CameraView& view, float aspect) {
    const Material* sky = frame.settings.skybox.get();
    if (!sky) return;
    const SkyStyle& s = sky->sky;
    // A material that is not a sky shows as a flat colour.
    const bool procedural = sky->shading == Material::Shading::Sky;
    int bits = 0;
    if (procedural && s.stars > 0.0f) bits |= kStars;
    if (procedural && s.clouds > 0.0f) bits |= kClouds;
    Variant* v = variant(bits);
    if (!v) return;

    // The cast to mat3 drops the camera's translation, so the dome turns with the view but never
    // gets nearer.
    const Mat4 viewRotationProjection = view.projection(aspect) * Mat4(glm::mat3(view.view));
    const float distance = view.nearClip * 4.0f;  // past the near plane even at the picture's corners
    Color top = procedural ? s.top : sky->color, horizon = procedural ? s.horizon : sky->color,
          bottom = procedural ? s.bottom : sky->color;

    v->program.use();
    UniformMatrix4fv(v->viewRotationProjection, 1, GL_FALSE, glm::value_ptr(viewRotationProjection));
    Uniform1f(v->distance, distance);
    Uniform3f(v->top, top.r, top.g, top.b);
    Uniform3f(v->horizon, horizon.r, horizon.g, horizon.b);
    Uniform3f(v->bottom, bottom.r, bottom.g, bottom.b);
    Uniform1f(v->stars, s.stars);
    Uniform1f(v->clouds, s.clouds);
    // One cycle takes 250 units of time: at 600 the product is 2.4 and the drift 0.4. The
    // remainder is taken in double and only then narrowed, so a long run does not make the
    // movement jerky.
    float drift = static_cast<float>(std::fmod(frame.time * 0.004, 1.0));  // the clouds move slowly
    Uniform2f(v->cloudOffset, drift, 0.0f);
    Uniform1i(v->cloudTexture, 0);
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, cloudTexture_);

    Enable(GL_DEPTH_TEST);
    // Depth at the far plane equals the cleared value, which GL_LESS would reject.
    DepthFunc(GL_LEQUAL);
    DepthMask(GL_FALSE);
    Disable(GL_BLEND);
    // The camera sits inside the dome and sees the back of its triangles.
    Disable(GL_CULL_FACE);
    BindVertexArray(domeVao_);
    DrawElements(GL_TRIANGLES, domeIndices_, GL_UNSIGNED_INT, nullptr);
    if (procedural && s.sunSize > 0.0f && frame.sun.present && frame.sun.intensity > 0.0f)
        drawSun(frame, viewRotationProjection, distance, s.sunSize);
    BindVertexArray(0);
    // A mask left off would also stop later depth clears from working. Depth testing stays on and
    // culling stays off.
    DepthMask(GL_TRUE);
    DepthFunc(GL_LESS);
}

void SkyPass::drawSun(const FrameData& frame, const Mat4& viewRotationProjection, float distance,
                      float sunSize) {
    // The light's direction points away from the sun, so its negation points at it. It has to be
    // of unit length, since up below is not normalised.
    Vec3 centre = -frame.sun.direction;
    // A helper parallel to centre would give a zero cross product and NaN after normalising. With
    // the sun overhead, centre (0, 1, 0), the X axis takes over and right becomes (0, 0, 1), up
    // (1, 0, 0).
    Vec3 helper = std::fabs(centre.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    Vec3 right = glm::normalize(glm::cross(helper, centre));
    Vec3 up = glm::cross(centre, right);
    // Leaves room for the glow around a small disc: size 0.1 gives 0.4, size 0.5 gives 0.6, and
    // size 2 stops at 1.2.
    const float extent = std::clamp(std::max(0.4f, sunSize * 1.2f), 0.01f, 1.2f);
    const float level = std::min(1.0f, frame.sun.intensity);
    sun_.use();
    UniformMatrix4fv(sunViewRotationProjection_, 1, GL_FALSE, glm::value_ptr(viewRotationProjection));
    Uniform1f(sunDistance_, distance);
    Uniform3f(sunCentre_, centre.x, centre.y, centre.z);
    Uniform3f(sunRight_, right.x, right.y, right.z);
    Uniform3f(sunUp_, up.x, up.y, up.z);
    Uniform1f(sunExtent_, extent);
    Uniform3f(sunColor_, frame.sun.color.r * level, frame.sun.color.g * level, frame.sun.color.b * level);
    Uniform1f(sunSize_, sunSize);
    Enable(GL_BLEND);
    // Adds the colour to the sky and leaves the target's alpha as it was.
    BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    // The quad has no vertex attributes, but a core profile still refuses to draw without a vertex
    // array bound.
    BindVertexArray(emptyVao_);
    DrawArrays(GL_TRIANGLE_FAN, 0, 4);
    Disable(GL_BLEND);
}

}  // namespace rf::gl
