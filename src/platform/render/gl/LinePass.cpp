/*
 * Draws the frame's debug lines by turning each into two coloured vertices and sending them all in
 * a single GL_LINES call. init builds the program and the vertex layout and must succeed before
 * draw, which refills the shared vertex list and buffer each time and puts back the blend and
 * depth settings it changed.
 */
#include "platform/render/gl/LinePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/Shaders.h"

namespace rf::gl {
namespace {
uint8_t byte(float v) {
    // Rounds to nearest after clamping: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool LinePass::init(std::string* error) {
    if (!program_.build(shaders::kLineVertex, shaders::kLineFragment, error)) return false;
    uViewProjection_ = program_.uniform("uViewProjection");
    GenVertexArrays(1, &vao_);
    GenBuffers(1, &vbo_);
    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
    EnableVertexAttribArray(1);
    // GL_TRUE maps bytes 0..255 to 0..1 in the shader.
    VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
    BindVertexArray(0);
    return true;
}

LinePass::~LinePass() {
    if (!loaded()) return;
    if (vao_) DeleteVertexArrays(1, &vao_);
    if (vbo_) DeleteBuffers(1, &vbo_);
}

void LinePass::draw(const FrameData& frame, const CameraView& view, float aspect, PassStats& stats) {
    if (frame.lines.empty()) return;
    vertices_.clear();
    for (const DebugLine& l : frame.lines) {
        // The whole line is dropped, not one end, so the vertices stay in pairs.
        if (!finite(l.from) || !finite(l.to)) continue;
        uint8_t c[4] = {byte(l.color.r), byte(l.color.g), byte(l.color.b), byte(l.color.a)};
        vertices_.push_back({{l.from.x, l.from.y, l.from.z}, {c[0], c[1], c[2], c[3]}});
        vertices_.push_back({{l.to.x, l.to.y, l.to.z}, {c[0], c[1], c[2], c[3]}});
    }
    if (vertices_.empty()) return;
    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    capacity_ = std::max(capacity_, bytes);
    // Fresh storage lets the driver keep the old one for draws still in flight instead of waiting.
    // The capacity only grows.
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    program_.use();
    Mat4 viewProjection = view.projection(aspect) * view.view;
    UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    Enable(GL_DEPTH_TEST);
    // Less-or-equal lets a line at exactly a surface's depth show.
    DepthFunc(GL_LEQUAL);
    DepthMask(GL_FALSE);
    Enable(GL_BLEND);
    BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
    Disable(GL_BLEND);
    // Depth clears obey this mask, so it must be on again.
    DepthMask(GL_TRUE);
    DepthFunc(GL_LESS);
    BindVertexArray(0);
    ++stats.drawCalls;
}

}  // namespace rf::gl
