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

// Draws the UI draw list over the picture, in order. Everything goes into one vertex stream;
// a new draw starts only where the kind (flat, image, text) or the image changes.
class UiPass {
  public:
    bool init(std::string* error);
    ~UiPass();
    void draw(const UiDrawList& list, int width, int height, GpuCache& cache, PassStats& stats);

  private:
    enum Mode { kFlat, kImage, kText, kModes };
    struct Vertex {
        float position[2];
        float uv[2];
        uint8_t color[4];
    };
    struct Batch {
        Mode mode;
        GLuint texture;
        size_t firstQuad, quadCount;
    };
    void begin(Mode mode, GLuint texture);
    void quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, const uint8_t color[4]);
    void text(const UiDrawCommand& cmd, const uint8_t color[4]);
    void ensureIndices(size_t quads);
    void uploadAtlas();

    Program programs_[kModes];
    GLint uScreen_[kModes] = {-1, -1, -1}, uTexture_[kModes] = {-1, -1, -1};
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, atlas_ = 0;
    size_t indexQuads_ = 0, vertexCapacity_ = 0;
    uint64_t atlasVersion_ = ~0ull;
    std::shared_ptr<Font> font_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

// Where a text run's baseline sits inside its box: centred on the box's height, or just
// under its top when the box has no height.
float textBaseline(const UiDrawCommand& cmd, float ascent, float descent);

}  // namespace rf::gl
