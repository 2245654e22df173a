/*
 * Holds the GL objects and the reusable vertex list of the debug line pass.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/render/FrameData.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/ScenePass.h"

namespace rf::gl {

// Debug lines over the scene, depth tested, in one draw.
class LinePass {
  public:
    bool init(std::string* error);
    ~LinePass();
    void draw(const FrameData& frame, const CameraView& view, float aspect, PassStats& stats);

  private:
    struct Vertex {
        float position[3];
        uint8_t color[4];
    };
    Program program_;
    GLuint vao_ = 0, vbo_ = 0;
    // Largest upload so far in bytes; draw allocates the buffer at this size, so it never shrinks.
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    GLint uViewProjection_ = -1;
};

}  // namespace rf::gl
