#include "platform/render/gl/SkyPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Textures.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/Shaders.h"

namespace rf::gl {

bool SkyPass::init(std::string* error) {
    if (!variant(kSun)) {
        if (error) *error = buildError_;
        return false;
    }
    GenVertexArrays(1, &vao_);
    Image clouds = textures::noise(256, 6, {0, 0, 0, 1}, {1, 1, 1, 1}, 11);
    GenTextures(1, &cloudTexture_);
    BindTexture(GL_TEXTURE_2D, cloudTexture_);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    uploadImage(clouds, true);
    return true;
}

SkyPass::~SkyPass() {
    if (!loaded()) return;
    if (vao_) DeleteVertexArrays(1, &vao_);
    if (cloudTexture_) DeleteTextures(1, &cloudTexture_);
}

SkyPass::Variant* SkyPass::variant(int bits) {
    auto it = variants_.find(bits);
    if (it != variants_.end()) return it->second.get();
    std::string defines;
    if (bits & kSun) defines += "#define SUN\n";
    if (bits & kStars) defines += "#define STARS\n";
    if (bits & kClouds) defines += "#define CLOUDS\n";
    auto v = std::make_unique<Variant>();
    if (!v->program.build(shaders::kSkyVertex, shaders::kSkyFragment, &buildError_, defines)) {
        log::error("sky shader variant " + std::to_string(bits) + ": " + buildError_);
        variants_.emplace(bits, nullptr);
        return nullptr;
    }
    Program& p = v->program;
    v->inverseViewProjection = p.uniform("uInverseViewProjection");
    v->top = p.uniform("uTop");
    v->horizon = p.uniform("uHorizon");
    v->bottom = p.uniform("uBottom");
    v->sunDirection = p.uniform("uSunDirection");
    v->sunColor = p.uniform("uSunColor");
    v->sunCos = p.uniform("uSunCos");
    v->stars = p.uniform("uStars");
    v->clouds = p.uniform("uClouds");
    v->cloudOffset = p.uniform("uCloudOffset");
    v->cloudTexture = p.uniform("uCloudTexture");
    return variants_.emplace(bits, std::move(v)).first->second.get();
}

void SkyPass::draw(const FrameData& frame, const CameraView& view, float aspect) {
    const Material* sky = frame.settings.skybox.get();
    if (!sky) return;
    const SkyStyle& s = sky->sky;
    // A material that is not a sky shows as a flat colour.
    const bool procedural = sky->shading == Material::Shading::Sky;
    const float sunLevel = frame.sun.present ? std::min(1.0f, frame.sun.intensity) : 0.0f;
    int bits = 0;
    if (procedural && s.sunSize > 0.0f && sunLevel > 0.0f) bits |= kSun;
    if (procedural && s.stars > 0.0f) bits |= kStars;
    if (procedural && s.clouds > 0.0f) bits |= kClouds;
    Variant* v = variant(bits);
    if (!v) return;

    Mat4 rotationOnly = Mat4(glm::mat3(view.view));
    Mat4 inverse = glm::inverse(view.projection(aspect) * rotationOnly);
    Color top = procedural ? s.top : sky->color, horizon = procedural ? s.horizon : sky->color,
          bottom = procedural ? s.bottom : sky->color;

    v->program.use();
    UniformMatrix4fv(v->inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    Uniform3f(v->top, top.r, top.g, top.b);
    Uniform3f(v->horizon, horizon.r, horizon.g, horizon.b);
    Uniform3f(v->bottom, bottom.r, bottom.g, bottom.b);
    Vec3 sunDir = frame.sun.present ? frame.sun.direction : Vec3(0, -1, 0);
    Uniform3f(v->sunDirection, sunDir.x, sunDir.y, sunDir.z);
    Uniform3f(v->sunColor, frame.sun.color.r * sunLevel, frame.sun.color.g * sunLevel, frame.sun.color.b * sunLevel);
    Uniform2f(v->sunCos, std::cos(s.sunSize), std::cos(s.sunSize * 0.85f));
    Uniform1f(v->stars, s.stars);
    Uniform1f(v->clouds, s.clouds);
    float drift = static_cast<float>(std::fmod(frame.time * 0.004, 1.0));  // the clouds move slowly
    Uniform2f(v->cloudOffset, drift, 0.0f);
    Uniform1i(v->cloudTexture, 0);
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, cloudTexture_);

    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    DepthMask(GL_FALSE);
    Disable(GL_BLEND);
    Disable(GL_CULL_FACE);
    BindVertexArray(vao_);
    DrawArrays(GL_TRIANGLES, 0, 3);
    BindVertexArray(0);
    DepthMask(GL_TRUE);
    DepthFunc(GL_LESS);
}

}  // namespace rf::gl
