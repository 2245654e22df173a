#pragma once
#include "platform/render/gl/Gl.h"

namespace rf::gl {

// The off-screen picture the 3D scene is drawn into when the quality level asks for a lower
// resolution or for anti-aliasing: a colour and depth target of the scaled size (multisampled
// when asked), resolved and stretched over the window before the UI is drawn at full size.
class SceneTarget {
  public:
    ~SceneTarget();

    // Binds a target of `width` x `height` pixels with `samples` samples per pixel (0 or 1: none)
    // for drawing, making or remaking its buffers when the size or samples changed. False, with
    // the window's framebuffer bound again, when the driver cannot make it.
    bool bind(int width, int height, int samples);
    // Copies the picture into the window's framebuffer (bound afterwards), stretched over
    // `windowWidth` x `windowHeight` with bilinear filtering.
    void present(int windowWidth, int windowHeight);
    // The samples the driver allows per pixel (at least 1).
    static int maxSamples();

    int width() const { return width_; }
    int height() const { return height_; }
    // The samples per pixel the driver gave (0: none).
    int samples() const { return samples_; }

  private:
    void release();
    // A framebuffer with a colour buffer and, when `depth` is given, a depth buffer.
    static bool makeTarget(GLuint& fbo, GLuint& color, GLuint* depth, int width, int height, int samples);

    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;  // what the scene is drawn into
    GLuint resolveFbo_ = 0, resolveColor_ = 0;            // one sample per pixel, when multisampled
    int width_ = 0, height_ = 0, requested_ = 0, samples_ = 0;
    bool failed_ = false;  // the last size asked for could not be made: not retried every frame
};

}  // namespace rf::gl
