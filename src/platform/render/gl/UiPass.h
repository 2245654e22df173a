#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/ScenePass.h"
#include "platform/ui/UiDrawList.h"

namespace rf {
class Font;
}

namespace rf::gl {

// The scissor box of a clipped command in framebuffer pixels (origin bottom-left) for a
// framebuffer `height` pixels high; partly covered pixels stay inside. Off for unclipped ones.
struct UiScissor {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const UiScissor&) const = default;
};
UiScissor uiScissor(const UiDrawCommand& cmd, int height);

// Draws the UI draw list over the picture, in order. Everything goes into one vertex stream;
// a new draw starts only where the kind (flat, image, text, shape), the image or the clip
// rectangle changes. Clipped commands draw through the scissor test.
class UiPass {
  public:
    bool init(std::string* error);
    ~UiPass();
    void draw(const UiDrawList& list, int width, int height, GpuCache& cache, PassStats& stats);

  private:
    enum Mode { kFlat, kImage, kText, kShape, kModes };
    struct Vertex {
        float position[2];
        float uv[2];  // kShape: pixels from the box's centre
        uint8_t color[4];
        uint8_t outline[4];
        float shape[4];  // kShape: half width, half height, corner radius, softness; kText: edge
        float outlineWidth;
    };
    struct Batch {
        Mode mode;
        GLuint texture;
        UiScissor scissor;
        size_t firstQuad, quadCount;
    };
    struct FontAtlas {
        std::shared_ptr<Font> font;
        GLuint texture = 0;
        uint64_t version = ~0ull;
    };
    struct QuadStyle {
        const uint8_t* top;
        const uint8_t* bottom;
        const uint8_t* outline = nullptr;
        float shape[4] = {0, 0, 0, 0};
        float outlineWidth = 0;
    };
    void begin(Mode mode, GLuint texture);
    void quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, const QuadStyle& style);
    void text(const UiDrawCommand& cmd, const uint8_t color[4]);
    void ensureIndices(size_t quads);
    void upload(FontAtlas& atlas);

    Program programs_[kModes];
    GLint uScreen_[kModes] = {-1, -1, -1, -1}, uTexture_[kModes] = {-1, -1, -1, -1};
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t indexQuads_ = 0, vertexCapacity_ = 0;
    FontAtlas regular_, bold_;
    UiScissor scissor_;  // of the command being added
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

// Where a text run's baseline sits inside its box: centred on the box's height, or just
// under its top when the box has no height.
float textBaseline(const UiDrawCommand& cmd, float ascent, float descent);

}  // namespace rf::gl
