/*
 * Expands the particles of all systems into camera-facing or stretched quads on the CPU and draws
 * them with one indexed call. init builds the program, paints the sprite shapes into one strip
 * texture and sets up the vertex layout. draw sorts the systems far to near, appends four vertices
 * per particle, lets ensureIndices grow the index buffer to match, then uploads and draws. One
 * texture and one blend state serve every quad, which is what makes a single call possible.
 */
#include "platform/render/gl/ParticlePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Textures.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/particles/ParticleSprites.h"
#include "platform/render/particles/ParticleSystem.h"

namespace rf::gl {
namespace {

constexpr int kSpriteCells = 8;  // sprites sit side by side in one strip
constexpr int kSpriteSize = 64;

uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool ParticlePass::init(std::string* error) {
    if (!program_.build(shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;
    uViewProjection_ = program_.uniform("uViewProjection");
    uSprites_ = program_.uniform("uSprites");

    Image strip;
    strip.width = kSpriteSize * kSpriteCells;
    strip.height = kSpriteSize;
    // Starts fully transparent, so a cell without a sprite draws nothing.
    strip.rgba.assign(static_cast<size_t>(strip.width) * strip.height * 4, 0);
    const ParticleSprites& sprites = ParticleSprites::global();
    const int shapes = std::min(static_cast<int>(sprites.count()), kSpriteCells);
    for (int shape = 0; shape < shapes; ++shape) {
        Image sprite = sprites.paint(static_cast<size_t>(shape), kSpriteSize);
        // The row copies below assume this exact size; a skipped sprite leaves its cell empty and
        // the others in place.
        if (sprite.width != kSpriteSize || sprite.height != kSpriteSize) continue;
        // Copies row by row because the strip is wider than a sprite: for shape 2 and y 1 the
        // source offset is 64 * 4 = 256 bytes and the target offset (512 + 128) * 4 = 2560.
        for (int y = 0; y < kSpriteSize; ++y)
            std::copy_n(&sprite.rgba[static_cast<size_t>(y) * kSpriteSize * 4], kSpriteSize * 4,
                        &strip.rgba[(static_cast<size_t>(y) * strip.width + shape * kSpriteSize) * 4]);
    }
    GenTextures(1, &sprites_);
    BindTexture(GL_TEXTURE_2D, sprites_);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    uploadImage(strip, true);

    GenVertexArrays(1, &vao_);
    GenBuffers(1, &vbo_);
    GenBuffers(1, &ibo_);
    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Bound while the vertex array is bound, which records it; ensureIndices supplies the contents
    // later.
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    BindVertexArray(0);
    return true;
}

ParticlePass::~ParticlePass() {
    if (!loaded()) return;
    if (vao_) DeleteVertexArrays(1, &vao_);
    if (vbo_) DeleteBuffers(1, &vbo_);
    if (ibo_) DeleteBuffers(1, &ibo_);
    if (sprites_) DeleteTextures(1, &sprites_);
}

void ParticlePass::ensureIndices(size_t quads) {
    if (quads <= indexQuads_) return;
    // At least doubles, so slowly rising counts do not rebuild the buffer each frame: with room
    // for 100 quads, a need of 120 makes room for 200.
    size_t n = std::max(quads, indexQuads_ * 2);
    std::vector<uint32_t> idx;
    idx.reserve(n * 6);
    for (uint32_t q = 0; q < n; ++q) {
        uint32_t b = q * 4;
        // Two triangles share the diagonal between corners 0 and 2; quad 1 gets 4, 5, 6, 4, 6, 7.
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(b + k);
    }
    BindVertexArray(vao_);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
    BindVertexArray(0);
    indexQuads_ = n;
}

void ParticlePass::draw(const FrameData& frame, const CameraView& view, float aspect, PassStats& stats) {
    if (frame.particles.empty()) return;
    // The camera's right and up in world space are the first two rows of its view matrix.
    const Vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    // glm subscripts are column first, then row, so the second subscript stays fixed along a row.
    const Vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);

    std::vector<const ParticleDraw*> order;
    for (const ParticleDraw& p : frame.particles) order.push_back(&p);
    // Measured from the system's own position, so whole systems are ordered against each other
    // while particles inside one keep their stored order.
    auto distance = [&](const ParticleDraw* p) {
        return glm::length(Vec3(p->system->transform().position()) - view.position);
    };
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return distance(a) > distance(b); });

    vertices_.clear();
    for (const ParticleDraw* draw : order) {
        const ParticleSettings& s = draw->system->settings;
        const int cell = ParticleSprites::global().find(s.sprite);
        // Cell 3 spans u 0.375 to 0.5. A sprite that is not found, or lies past the strip, uses
        // cell 0.
        const float u0 = static_cast<float>(cell >= 0 && cell < kSpriteCells ? cell : 0) / kSpriteCells;
        const float u1 = u0 + 1.0f / kSpriteCells;
        const bool stretched = s.stretch > 0.0f;
        for (const Particle& p : draw->system->particles()) {
            Vec3 center = Vec3(draw->space * Vec4(p.position, 1.0f));
            float half = p.size * 0.5f;
            Vec3 ax, ay;
            if (stretched) {
                // The 3x3 part turns and scales the velocity but leaves out the translation, which
                // must not affect a direction.
                Vec3 v = glm::mat3(draw->space) * (p.velocity + s.velocity);
                // Removes the part of the motion along the view direction, leaving what is seen on
                // screen; this relies on view.forward having unit length.
                Vec3 along = v - view.forward * glm::dot(v, view.forward);
                float len = glm::length(along);
                // A particle at rest or moving straight along the view has no direction on screen,
                // and dividing by its length would give invalid corners, so it becomes a plain
                // facing quad.
                if (len < 1e-5f) {
                    ax = right * half, ay = up * half;
                } else {
                    Vec3 dir = along / len;
                    Vec3 side = glm::normalize(glm::cross(dir, view.forward));
                    ax = side * half;
                    // Uses the full speed, not just the visible part: speed 10 with stretch 0.1
                    // gives a half length of 0.5. It is never shorter than the unstretched half
                    // size.
                    ay = dir * std::max(half, glm::length(v) * s.stretch * 0.5f);
                }
            } else {
                // Rotation is in degrees: at 90, ax points along up and ay along minus right.
                float a = glm::radians(p.rotation), c = std::cos(a) * half, sn = std::sin(a) * half;
                ax = right * c + up * sn;
                ay = up * c - right * sn;
            }
            uint8_t col[4];
            float alpha = std::clamp(p.color.a, 0.0f, 1.0f);
            col[0] = byte(p.color.r * alpha), col[1] = byte(p.color.g * alpha),
            col[2] = byte(p.color.b * alpha);
            // Alpha 0 makes the blend keep the whole background and add the colour to it;
            // otherwise the background is dimmed by alpha.
            col[3] = s.additive ? 0 : byte(alpha);
            const Vec3 corners[4] = {center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay};
            // The strip's first row is the sprite's top and sits at v 0, so the lower corners take
            // v 1.
            const float uvs[4][2] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
            for (int k = 0; k < 4; ++k)
                vertices_.push_back({{corners[k].x, corners[k].y, corners[k].z},
                                     {uvs[k][0], uvs[k][1]},
                                     {col[0], col[1], col[2], col[3]}});
        }
    }
    if (vertices_.empty()) return;
    size_t quads = vertices_.size() / 4;
    ensureIndices(quads);

    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    vertexCapacity_ = std::max(vertexCapacity_, bytes);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    program_.use();
    Mat4 viewProjection = view.projection(aspect) * view.view;
    UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    Uniform1i(uSprites_, 0);
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, sprites_);
    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LESS);
    DepthMask(GL_FALSE);
    // Stretched quads wind the opposite way to facing ones, because side is dir x forward, so
    // culling would drop one of the two kinds.
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
    BindVertexArray(0);
    ++stats.drawCalls;
    stats.instances += static_cast<int>(quads);
}

}  // namespace rf::gl
