#pragma once
#include <string>
#include <vector>

#include "platform/render/FrameData.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/ScenePass.h"

namespace rf::gl {

// Every particle of every effect in one draw: quads facing the camera (or stretched along
// their velocity), premultiplied so additive and blended effects share the blend state.
class ParticlePass {
  public:
    bool init(std::string* error);
    ~ParticlePass();
    void draw(const FrameData& frame, const CameraView& view, float aspect, PassStats& stats);

  private:
    struct Vertex {
        float position[3];
        float uv[2];
        uint8_t color[4];
    };
    void ensureIndices(size_t quads);

    Program program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, sprites_ = 0;
    size_t indexQuads_ = 0, vertexCapacity_ = 0;
    std::vector<Vertex> vertices_;
    GLint uViewProjection_ = -1, uSprites_ = -1;
};

}  // namespace rf::gl
