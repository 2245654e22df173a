#include "platform/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Font.h"
#include "platform/render/gl/Shaders.h"

namespace rf::gl {
namespace {

uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

float textBaseline(const UiDrawCommand& cmd, float ascent, float descent) {
    float height = cmd.max.y - cmd.min.y;
    if (height <= 0.0f) return cmd.min.y + ascent;
    return cmd.min.y + (height + ascent - descent) * 0.5f;
}

bool UiPass::init(std::string* error) {
    const char* defines[kModes] = {"", "#define IMAGE\n", "#define TEXT\n"};
    for (int m = 0; m < kModes; ++m) {
        if (!programs_[m].build(shaders::kUiVertex, shaders::kUiFragment, error, defines[m])) return false;
        uScreen_[m] = programs_[m].uniform("uScreen");
        uTexture_[m] = programs_[m].uniform("uTexture");
    }
    GenVertexArrays(1, &vao_);
    GenBuffers(1, &vbo_);
    GenBuffers(1, &ibo_);
    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    BindVertexArray(0);

    GenTextures(1, &atlas_);
    BindTexture(GL_TEXTURE_2D, atlas_);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    font_ = Font::defaultFont();
    return true;
}

UiPass::~UiPass() {
    if (!loaded()) return;
    if (vao_) DeleteVertexArrays(1, &vao_);
    if (vbo_) DeleteBuffers(1, &vbo_);
    if (ibo_) DeleteBuffers(1, &ibo_);
    if (atlas_) DeleteTextures(1, &atlas_);
}

void UiPass::ensureIndices(size_t quads) {
    if (quads <= indexQuads_) return;
    size_t n = std::max(quads, indexQuads_ * 2);
    std::vector<uint32_t> idx;
    idx.reserve(n * 6);
    for (uint32_t q = 0; q < n; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    BindVertexArray(vao_);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
    BindVertexArray(0);
    indexQuads_ = n;
}

void UiPass::begin(Mode mode, GLuint texture) {
    if (!batches_.empty() && batches_.back().mode == mode && batches_.back().texture == texture) return;
    batches_.push_back({mode, texture, vertices_.size() / 4, 0});
}

void UiPass::quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, const uint8_t c[4]) {
    vertices_.push_back({{a.x, a.y}, {uvA.x, uvA.y}, {c[0], c[1], c[2], c[3]}});
    vertices_.push_back({{b.x, a.y}, {uvB.x, uvA.y}, {c[0], c[1], c[2], c[3]}});
    vertices_.push_back({{b.x, b.y}, {uvB.x, uvB.y}, {c[0], c[1], c[2], c[3]}});
    vertices_.push_back({{a.x, b.y}, {uvA.x, uvB.y}, {c[0], c[1], c[2], c[3]}});
    batches_.back().quadCount += 1;
}

void UiPass::text(const UiDrawCommand& cmd, const uint8_t color[4]) {
    if (!font_ || cmd.text.empty() || !(cmd.fontSize > 0.5f) || cmd.fontSize > 2048.0f) return;
    begin(kText, atlas_);
    const float scale = cmd.fontSize / Font::kAtlasPixelSize;
    float pen = cmd.min.x;
    const float baseline = textBaseline(cmd, font_->ascent(cmd.fontSize), font_->descent(cmd.fontSize));
    std::vector<uint32_t> cps = decodeUtf8(cmd.text);
    for (size_t i = 0; i < cps.size(); ++i) {
        const Font::Glyph* g = font_->glyph(cps[i]);
        if (!g) continue;
        if (g->size.x > 0) {
            Vec2 a(pen + g->offset.x * scale, baseline + g->offset.y * scale);
            quad(a, a + g->size * scale, g->uvMin, g->uvMax, color);
        }
        pen += g->advance * scale;
        if (i + 1 < cps.size()) pen += font_->kerning(cps[i], cps[i + 1]) * scale;
    }
}

void UiPass::uploadAtlas() {
    if (!font_ || font_->atlasVersion() == atlasVersion_) return;
    BindTexture(GL_TEXTURE_2D, atlas_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               font_->atlasPixels().data());
    atlasVersion_ = font_->atlasVersion();
}

void UiPass::draw(const UiDrawList& list, int width, int height, GpuCache& cache, PassStats& stats) {
    if (list.commands.empty() || width <= 0 || height <= 0) return;
    vertices_.clear();
    batches_.clear();
    for (const UiDrawCommand& cmd : list.commands) {
        if (!finite(cmd.min) || !finite(cmd.max)) continue;
        uint8_t color[4] = {byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b), byte(cmd.color.a)};
        if (color[3] == 0) continue;
        float fill = std::isfinite(cmd.fill) ? std::clamp(cmd.fill, 0.0f, 1.0f) : 1.0f;
        Vec2 a = cmd.min, b = {cmd.min.x + (cmd.max.x - cmd.min.x) * fill, cmd.max.y};
        switch (cmd.kind) {
            case UiDrawCommand::Kind::Rect:
                if (b.x <= a.x || b.y <= a.y) break;
                begin(kFlat, 0);
                quad(a, b, {0, 0}, {1, 1}, color);
                break;
            case UiDrawCommand::Kind::Image:
                if (b.x <= a.x || b.y <= a.y) break;
                if (cmd.image)
                    begin(kImage, cache.texture(cmd.image, GpuCache::Sampling::Clamp));
                else
                    begin(kFlat, 0);
                quad(a, b, {0, 0}, {fill, 1}, color);
                break;
            case UiDrawCommand::Kind::Text:
                text(cmd, color);
                break;
        }
    }
    if (vertices_.empty()) return;
    uploadAtlas();
    size_t quads = vertices_.size() / 4;
    ensureIndices(quads);

    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    vertexCapacity_ = std::max(vertexCapacity_, bytes);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    ActiveTexture(GL_TEXTURE0);
    Disable(GL_DEPTH_TEST);
    DepthMask(GL_FALSE);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int bound = -1;
    for (const Batch& batch : batches_) {
        if (batch.quadCount == 0) continue;
        if (batch.mode != bound) {
            bound = batch.mode;
            programs_[bound].use();
            Uniform2f(uScreen_[bound], static_cast<float>(width), static_cast<float>(height));
            Uniform1i(uTexture_[bound], 0);
        }
        if (batch.mode != kFlat) BindTexture(GL_TEXTURE_2D, batch.texture);
        DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    stats.instances += static_cast<int>(quads);
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
    BindVertexArray(0);
}

}  // namespace rf::gl
