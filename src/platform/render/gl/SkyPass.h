#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/render/FrameData.h"
#include "platform/render/gl/GlProgram.h"

namespace rf::gl {

// Fills every pixel the scene left empty with the procedural sky of the sky material.
class SkyPass {
public:
    bool init(std::string* error);
    ~SkyPass();
    void draw(const FrameData& frame, const CameraView& view, float aspect);

private:
    enum Bits { kSun = 1, kStars = 2, kClouds = 4 };
    struct Variant {
        Program program;
        GLint inverseViewProjection, top, horizon, bottom, sunDirection, sunColor, sunCos, stars, clouds, cloudOffset,
            cloudTexture;
    };
    Variant* variant(int bits);

    std::map<int, std::unique_ptr<Variant>> variants_;
    std::string buildError_;
    GLuint vao_ = 0, cloudTexture_ = 0;
};

}  // namespace rf::gl
