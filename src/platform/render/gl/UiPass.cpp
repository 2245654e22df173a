/*
 * Turns a list of UI commands into textured quads and draws them in list order with as few state
 * changes as that order allows. draw converts each visible command into four vertices in
 * vertices_, while begin splits them into batches wherever the mode, texture or scissor changes.
 * Font atlases and buffers are uploaded only after the whole list has been walked, and the batches
 * are then drawn from one shared vertex and index buffer. init has to succeed first.
 */
#include "platform/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Font.h"
#include "platform/render/gl/Shaders.h"

namespace rf::gl {
namespace {

// Clamps before the cast, which would otherwise wrap: 1.7 gives 255, and 0.5 gives 128 because
// lround rounds halves away from zero.
uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// Centres the span from ascent to descent in the box, with y running down and descent positive. A
// box from 10 to 50 with ascent 15 and descent 5 puts the baseline at 35, so the text covers 20 to
// 40. Without a height, min.y is taken as the top of the text.
float textBaseline(const UiDrawCommand& cmd, float ascent, float descent) {
    float height = cmd.max.y - cmd.min.y;
    if (height <= 0.0f) return cmd.min.y + ascent;
    return cmd.min.y + (height + ascent - descent) * 0.5f;
}

bool UiPass::init(std::string* error) {
    // One shader source serves all modes. The order here must follow the Mode values, since draw
    // indexes programs_ with a batch's mode.
    const char* defines[kModes] = {"", "#define IMAGE\n", "#define TEXT\n", "#define SHAPE\n"};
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
    auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalised, size_t offset) {
        EnableVertexAttribArray(index);
        VertexAttribPointer(index, size, type, normalised, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    // Normalised bytes reach the shader as 0 to 1, which keeps the colours at four bytes each.
    attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
    attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, outline));
    attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape));
    attribute(5, 1, GL_FLOAT, GL_FALSE, offsetof(Vertex, outlineWidth));
    // Binding it while vao_ is bound stores it there, so draw need not bind it again.
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    BindVertexArray(0);

    // The textures get no pixels yet; upload fills them once a font has an atlas to show.
    for (FontAtlas* atlas : {&regular_, &bold_}) {
        GenTextures(1, &atlas->texture);
        BindTexture(GL_TEXTURE_2D, atlas->texture);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    regular_.font = Font::defaultFont(false);
    return true;
}

UiPass::~UiPass() {
    if (!loaded()) return;
    if (vao_) DeleteVertexArrays(1, &vao_);
    if (vbo_) DeleteBuffers(1, &vbo_);
    if (ibo_) DeleteBuffers(1, &ibo_);
    for (FontAtlas* atlas : {&regular_, &bold_})
        if (atlas->texture) DeleteTextures(1, &atlas->texture);
}

// Makes the index buffer cover at least this many quads. The pattern is the same for any content,
// so it is rebuilt only to grow, and by at least double: with room for 100, a need for 120 makes
// 200. Quad 2 gets 8, 9, 10, 8, 10, 11.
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

// Has to run before quad, which counts into the last batch. Only that last batch is compared:
// joining an earlier one would save a draw but change what covers what. The current scissor_ is
// part of the key, so draw sets it first.
void UiPass::begin(Mode mode, GLuint texture) {
    if (!batches_.empty()) {
        const Batch& last = batches_.back();
        if (last.mode == mode && last.texture == texture && last.scissor == scissor_) return;
    }
    batches_.push_back({mode, texture, scissor_, vertices_.size() / 4, 0});
}

// Corners go top left, top right, bottom right, bottom left, as the index pattern expects. The
// upper two take the top colour and the lower two the bottom one, so interpolation makes the
// gradient. Colours are copied into the vertices, so the style's pointers need to last only for
// the call.
void UiPass::quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, const QuadStyle& st) {
    static const uint8_t kNone[4] = {0, 0, 0, 0};
    const uint8_t* o = st.outline ? st.outline : kNone;
    auto vertex = [&](float x, float y, float u, float v, const uint8_t* c) {
        vertices_.push_back({{x, y},
                             {u, v},
                             {c[0], c[1], c[2], c[3]},
                             {o[0], o[1], o[2], o[3]},
                             {st.shape[0], st.shape[1], st.shape[2], st.shape[3]},
                             st.outlineWidth});
    };
    vertex(a.x, a.y, uvA.x, uvA.y, st.top);
    vertex(b.x, a.y, uvB.x, uvA.y, st.top);
    vertex(b.x, b.y, uvB.x, uvB.y, st.bottom);
    vertex(a.x, b.y, uvA.x, uvB.y, st.bottom);
    batches_.back().quadCount += 1;
}

void UiPass::text(const UiDrawCommand& cmd, const uint8_t color[4]) {
    if (cmd.bold && !bold_.font) {
        // The bold face loads with the first bold text.
        bold_.font = Font::defaultFont(true);
        // Without a bold face the regular font is shared, but bold_ keeps its own texture and
        // version and is uploaded separately.
        if (!bold_.font) bold_.font = regular_.font;
    }
    FontAtlas& atlas = cmd.bold ? bold_ : regular_;
    const std::shared_ptr<Font>& font = atlas.font;
    // Written as a negated comparison so that a NaN size is rejected as well.
    if (!font || cmd.text.empty() || !(cmd.fontSize > 0.5f) || cmd.fontSize > 2048.0f) return;
    begin(kText, atlas.texture);
    const float scale = cmd.fontSize / Font::kAtlasPixelSize;
    // The atlas stores distance to the glyph edge (0.5 on it, 1/kAtlasPadding of the range per
    // atlas pixel); an outline moves the edge outwards, as far as the baked padding reaches.
    float grow = std::isfinite(cmd.outlineWidth) ? std::max(cmd.outlineWidth, 0.0f) / scale : 0.0f;
    // Stopping half an atlas pixel short keeps the edge threshold below above zero, where even the
    // empty area around a glyph would count as inside. Were the padding 8, a grow of 4 would give
    // a threshold of 0.25.
    grow = std::min(grow, Font::kAtlasPadding - 0.5f);
    QuadStyle style{color, color};
    style.shape[0] = 0.5f - grow * (0.5f / Font::kAtlasPadding);
    float pen = cmd.min.x;
    const float baseline = textBaseline(cmd, font->ascent(cmd.fontSize), font->descent(cmd.fontSize));
    std::vector<uint32_t> cps = decodeUtf8(cmd.text);
    for (size_t i = 0; i < cps.size(); ++i) {
        const Font::Glyph* g = font->glyph(cps[i]);
        if (!g) continue;
        // A glyph without a picture, such as a space, adds no quad but still moves the pen.
        if (g->size.x > 0) {
            Vec2 a(pen + g->offset.x * scale, baseline + g->offset.y * scale);
            quad(a, a + g->size * scale, g->uvMin, g->uvMax, style);
        }
        pen += g->advance * scale;
        if (i + 1 < cps.size()) pen += font->kerning(cps[i], cps[i + 1]) * scale;
    }
}

// Sends the whole atlas again when its version differs from the one last uploaded; otherwise it
// costs nothing.
void UiPass::upload(FontAtlas& atlas) {
    if (!atlas.font || atlas.font->atlasVersion() == atlas.version || atlas.font->atlasPixels().empty())
        return;
    BindTexture(GL_TEXTURE_2D, atlas.texture);
    // Rows are one byte per pixel and tightly packed, while GL assumes rows aligned to four bytes
    // by default.
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.font->atlasPixels().data());
    atlas.version = atlas.font->atlasVersion();
}

// Gives a scissor that is off for a command without clipping or with a clip corner that is not
// finite.
UiScissor uiScissor(const UiDrawCommand& cmd, int height) {
    UiScissor s;
    if (!cmd.clipped || !finite(cmd.clipMin) || !finite(cmd.clipMax)) return s;
    // Window pixels run down from the top; the scissor box runs up from the bottom. Partly
    // covered pixels stay in, so a list's edge is not eaten by rounding.
    auto toInt = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    // The clamp in toInt keeps huge values inside the range of int, where the cast is defined and
    // the subtractions below cannot overflow.
    int x0 = toInt(std::floor(cmd.clipMin.x)), x1 = toInt(std::ceil(cmd.clipMax.x));
    int y0 = toInt(std::floor(cmd.clipMin.y)), y1 = toInt(std::ceil(cmd.clipMax.y));
    s.on = true;
    s.x = x0;
    // In a window 600 high, a clip from 100.2 to 200.5 becomes rows 100 to 201, so y is 399 and h
    // is 101.
    s.y = height - y1;
    // An inverted clip ends up with no size, and draw then drops the command.
    s.w = std::max(x1 - x0, 0);
    s.h = std::max(y1 - y0, 0);
    return s;
}

void UiPass::draw(const UiDrawList& list, int width, int height, GpuCache& cache, PassStats& stats) {
    if (list.commands.empty() || width <= 0 || height <= 0) return;
    vertices_.clear();
    batches_.clear();
    for (const UiDrawCommand& cmd : list.commands) {
        if (!finite(cmd.min) || !finite(cmd.max)) continue;
        uint8_t color[4] = {byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b), byte(cmd.color.a)};
        const Color& low = cmd.gradient ? cmd.bottomColor : cmd.color;
        uint8_t bottom[4] = {byte(low.r), byte(low.g), byte(low.b), byte(low.a)};
        // A shape with a transparent fill can still show its outline, so it must survive the alpha
        // test below.
        const bool outlined =
            cmd.kind == UiDrawCommand::Kind::Shape && cmd.outlineWidth > 0 && cmd.outlineColor.a > 0;
        if (color[3] == 0 && bottom[3] == 0 && !outlined) continue;
        scissor_ = uiScissor(cmd, height);
        if (scissor_.on && (scissor_.w == 0 || scissor_.h == 0)) continue;
        // Shortens the box from the right: from 100 to 300 with a fill of 0.25, it ends at 150. A
        // fill that is not finite counts as full.
        float fill = std::isfinite(cmd.fill) ? std::clamp(cmd.fill, 0.0f, 1.0f) : 1.0f;
        Vec2 a = cmd.min, b = {cmd.min.x + (cmd.max.x - cmd.min.x) * fill, cmd.max.y};
        QuadStyle style{color, bottom};
        switch (cmd.kind) {
            case UiDrawCommand::Kind::Rect:
                if (b.x <= a.x || b.y <= a.y) break;
                begin(kFlat, 0);
                quad(a, b, {0, 0}, {1, 1}, style);
                break;
            case UiDrawCommand::Kind::Image:
                if (b.x <= a.x || b.y <= a.y) break;
                // A command without an image falls back to a plain rectangle in its colour.
                if (cmd.image)
                    begin(kImage, cache.texture(cmd.image, GpuCache::Sampling::Clamp));
                else
                    begin(kFlat, 0);
                // Ending the texture coordinate at fill crops the picture instead of squeezing it.
                quad(a, b, {0, 0}, {fill, 1}, style);
                break;
            case UiDrawCommand::Kind::Shape: {
                if (b.x <= a.x || b.y <= a.y) break;
                // The box keeps its full shape; a fill amount only cuts it off on the right.
                Vec2 half = (cmd.max - cmd.min) * 0.5f, centre = (cmd.max + cmd.min) * 0.5f;
                float soft = std::isfinite(cmd.softness) ? std::max(cmd.softness, 0.0f) : 0.0f;
                float radius =
                    std::isfinite(cmd.cornerRadius) ? std::clamp(cmd.cornerRadius, 0.0f, 1e6f) : 0.0f;
                // Corners cannot be rounder than half the shorter side: a 100 by 40 box limits a
                // radius of 30 to 20.
                radius = std::min(radius, std::min(half.x, half.y));
                uint8_t outline[4] = {byte(cmd.outlineColor.r), byte(cmd.outlineColor.g),
                                      byte(cmd.outlineColor.b), byte(cmd.outlineColor.a)};
                style.outline = outline;
                style.outlineWidth =
                    std::isfinite(cmd.outlineWidth) ? std::max(cmd.outlineWidth, 0.0f) : 0.0f;
                style.shape[0] = half.x;
                style.shape[1] = half.y;
                style.shape[2] = radius;
                style.shape[3] = soft;
                // A soft edge spreads outside the box: grow the quad to take it.
                Vec2 grow(soft, soft);
                begin(kShape, 0);
                // Here the texture coordinates carry the pixel offset from the centre of the full
                // box. A 100 by 40 box with softness 5 runs from -55 to 55 across and -25 to 25
                // down. At half fill the right edge stops at 5, while half and centre still
                // describe the whole box.
                quad(a - grow, b + grow, a - grow - centre, b + grow - centre, style);
                break;
            }
            case UiDrawCommand::Kind::Text:
                text(cmd, color);
                break;
        }
    }
    if (vertices_.empty()) return;
    // Comes after the loop because text looks up glyphs there, and any change that makes to an
    // atlas must be in the texture before drawing.
    upload(regular_);
    upload(bold_);
    size_t quads = vertices_.size() / 4;
    // Must come before the binding below, as it may leave no vertex array bound.
    ensureIndices(quads);

    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    vertexCapacity_ = std::max(vertexCapacity_, bytes);
    // Asking for new storage on each draw lets the driver avoid waiting for the GPU to finish with
    // the old contents. The size only grows, so it settles at the largest list seen.
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    ActiveTexture(GL_TEXTURE0);
    Disable(GL_DEPTH_TEST);
    DepthMask(GL_FALSE);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    // Colour uses ordinary alpha blending, but alpha adds up as coverage: 0.5 over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // No mode is -1, so the first batch selects its program. The default scissor below is off,
    // which assumes the scissor test is disabled on entry.
    int bound = -1;
    UiScissor applied;
    for (const Batch& batch : batches_) {
        // Text whose glyphs are all missing or blank leaves a batch with no quads.
        if (batch.quadCount == 0) continue;
        if (batch.mode != bound) {
            bound = batch.mode;
            programs_[bound].use();
            Uniform2f(uScreen_[bound], static_cast<float>(width), static_cast<float>(height));
            Uniform1i(uTexture_[bound], 0);
        }
        if (!(batch.scissor == applied)) {
            if (batch.scissor.on) {
                Enable(GL_SCISSOR_TEST);
                gl::Scissor(batch.scissor.x, batch.scissor.y, batch.scissor.w, batch.scissor.h);
            } else {
                Disable(GL_SCISSOR_TEST);
            }
            applied = batch.scissor;
        }
        if (batch.mode == kImage || batch.mode == kText) BindTexture(GL_TEXTURE_2D, batch.texture);
        // The offset is in bytes: a batch starting at quad 10 begins at index 60, byte 240.
        DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    stats.instances += static_cast<int>(quads);
    // Scissor, blending and the depth mask go back for the passes that follow; depth testing and
    // culling stay disabled.
    Disable(GL_SCISSOR_TEST);
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
    BindVertexArray(0);
}

}  // namespace rf::gl
