#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/render/FrameData.h"
#include "platform/render/gl/GlProgram.h"

namespace rf::gl {

// Fills every pixel the scene left empty with the sky material: a dome around the camera at the
// far plane, then the sun's disc and glow added over it.
class SkyPass {
  public:
    bool init(std::string* error);
    ~SkyPass();
    void draw(const FrameData& frame, const CameraView& view, float aspect);
    // True for a sky without stars or clouds (a gradient and the sun).
    static bool isPlain(const FrameData& frame);

  private:
    enum Bits { kStars = 1, kClouds = 2 };
    struct Variant {
        Program program;
        GLint viewRotationProjection, distance, top, horizon, bottom, stars, clouds, cloudOffset,
            cloudTexture;
    };
    Variant* variant(int bits);
    void drawSun(const FrameData& frame, const Mat4& viewRotationProjection, float distance, float sunSize);

    std::map<int, std::unique_ptr<Variant>> variants_;
    std::string buildError_;
    Program sun_;
    GLint sunViewRotationProjection_ = -1, sunDistance_ = -1, sunCentre_ = -1, sunRight_ = -1, sunUp_ = -1,
          sunExtent_ = -1, sunColor_ = -1, sunSize_ = -1;
    GLuint domeVao_ = 0, domeVbo_ = 0, domeIbo_ = 0, emptyVao_ = 0, cloudTexture_ = 0;
    GLsizei domeIndices_ = 0;
};

}  // namespace rf::gl
