/*
 * Owns the GL passes and runs them in order for each camera, then puts the UI on top. init loads
 * the GL functions and builds the passes; until it succeeds, drawing and capture calls return
 * without effect. drawFrame picks the window or an off-screen scene target, calls drawView per
 * camera, presents the target and draws the UI at window size. renderToImage reuses drawView on a
 * temporary framebuffer, and shares readPixels with captureWindow. The passes share one GpuCache,
 * and stats_ collects the counts of the frame.
 */
#include "platform/render/gl/Renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/LinePass.h"
#include "platform/render/gl/ParticlePass.h"
#include "platform/render/gl/ScenePass.h"
#include "platform/render/gl/SceneTarget.h"
#include "platform/render/gl/SkyPass.h"
#include "platform/render/gl/UiPass.h"

namespace rf {

namespace {
void clearErrors() {
    // GetError returns one recorded error per call, so it is repeated; the cap ends the loop even
    // if the driver keeps reporting errors.
    for (int i = 0; i < 16 && gl::GetError() != GL_NO_ERROR; ++i) {
    }
}
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

bool Renderer::init(void* (*getProc)(const char*), std::string* error) {
    std::string missing;
    // Must come first, since the init of each pass already calls GL through these pointers.
    if (!gl::load(getProc, &missing)) {
        if (error) *error = "the GL driver lacks " + missing;
        return false;
    }
    cache_ = std::make_unique<gl::GpuCache>();
    scene_ = std::make_unique<gl::ScenePass>();
    sky_ = std::make_unique<gl::SkyPass>();
    particles_ = std::make_unique<gl::ParticlePass>();
    ui_ = std::make_unique<gl::UiPass>();
    lines_ = std::make_unique<gl::LinePass>();
    std::string why;
    // Stops at the first pass that fails, so why describes that one.
    if (!scene_->init(&why) || !sky_->init(&why) || !particles_->init(&why) || !ui_->init(&why) ||
        !lines_->init(&why)) {
        if (error) *error = "shader build failed: " + why;
        return false;
    }
    ready_ = true;
    return true;
}

void Renderer::shutdown() {
    // Cleared first, so later draw calls return early instead of using the passes released below.
    // The GL context must still be current here, as the destructors delete GL objects.
    ready_ = false;
    target_.reset();
    lines_.reset();
    ui_.reset();
    particles_.reset();
    sky_.reset();
    scene_.reset();
    cache_.reset();
}

std::string Renderer::driverName() const {
    if (!ready_) return {};
    const auto* r = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    const auto* v = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

void Renderer::setWindowSize(int width, int height) {
    // At least 1, because drawView divides by the height and a minimised window can report 0.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Renderer::drawView(const FrameData& frame, const CameraView& view, int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    bool drawSky = false;
    switch (view.clear) {
        case Camera::Clear::Skybox:
            drawSky = frame.settings.skybox != nullptr;
            if (drawSky && gl::SkyPass::isPlain(frame)) {
                // A plain sky goes first and its dome covers every pixel: clearing the colour too
                // would write the whole picture one more time.
                gl::DepthMask(GL_TRUE);
                // Depth must still be cleared. The mask is set before it because GL clears only
                // what the mask lets through.
                gl::Clear(GL_DEPTH_BUFFER_BIT);
                break;
            }
            // With no skybox, or one that is not plain, the background colour is cleared as well.
            [[fallthrough]];
        case Camera::Clear::SolidColor: {
            Color c = view.background;
            gl::ClearColor(c.r, c.g, c.b, 1.0f);
            gl::DepthMask(GL_TRUE);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colours already drawn, so this camera's scene lands on top of the previous
        // camera's picture.
        case Camera::Clear::DepthOnly:
            gl::DepthMask(GL_TRUE);
            gl::Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::Nothing:
            break;
    }
    gl::PassStats stats;
    // A plain sky costs less than the depth test that would keep it off covered pixels, so it
    // goes first; a sky with stars or clouds goes after the opaque scene, shading only what shows,
    // and before the transparent objects, which blend over it (they leave the depth as it was, so
    // a sky drawn after them would cover them).
    const bool skyFirst = drawSky && gl::SkyPass::isPlain(frame);
    if (skyFirst) sky_->draw(frame, view, aspect);
    scene_->draw(frame, view, aspect, *cache_, stats, [&] {
        if (drawSky && !skyFirst) sky_->draw(frame, view, aspect);
    });
    particles_->draw(frame, view, aspect, stats);
    lines_->draw(frame, view, aspect, stats);
    stats_.drawCalls += stats.drawCalls + (drawSky ? 1 : 0);
    stats_.instances += stats.instances;
    stats_.culled += stats.culled;
}

bool Renderer::bindSceneTarget(const QualityLevelSettings& quality, int& width, int& height) {
    // Set before any early return, so a false result leaves the caller with the window size.
    width = width_, height = height_;
    const float scale = std::clamp(quality.resolutionScale, 0.1f, 1.0f);
    if (scale >= 1.0f && quality.msaaSamples <= 1) {
        target_.reset();  // straight into the window; a multisampled target is tens of MB
        return false;
    }
    if (!target_) target_ = std::make_unique<gl::SceneTarget>();
    // Rounds to the nearest pixel: 1281 at scale 0.75 is 960.75, giving 961. The minimum of 1
    // covers tiny windows.
    const int w = std::max(1, static_cast<int>(static_cast<float>(width_) * scale + 0.5f));
    const int h = std::max(1, static_cast<int>(static_cast<float>(height_) * scale + 0.5f));
    if (!target_->bind(w, h, quality.msaaSamples)) return false;
    width = w, height = h;
    stats_.msaaSamples = target_->samples();
    return true;
}

void Renderer::drawFrame(const FrameData& frame) {
    if (!ready_) return;
    stats_ = {};
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Disable(GL_SCISSOR_TEST);
    int sceneWidth = width_, sceneHeight = height_;
    const bool offscreen =
        !frame.cameras.empty() &&
        bindSceneTarget(qualityLevelSettings(frame.settings.qualityLevel), sceneWidth, sceneHeight);
    stats_.sceneWidth = sceneWidth, stats_.sceneHeight = sceneHeight;
    gl::Viewport(0, 0, sceneWidth, sceneHeight);
    // No camera will clear the window, so it is cleared to black here; otherwise old contents
    // would show behind the UI.
    if (frame.cameras.empty()) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraView& view : frame.cameras) drawView(frame, view, sceneWidth, sceneHeight);
    // Done before the UI, which is therefore drawn at full window resolution whatever the scene's
    // scale.
    if (offscreen) target_->present(width_, height_);
    if (frame.ui) {
        gl::PassStats stats;
        ui_->draw(*frame.ui, width_, height_, *cache_, stats);
        stats_.drawCalls += stats.drawCalls;
        stats_.instances += stats.instances;
    }
    // Frees stale GL objects on frames 120, 240 and so on, so walking the cache is not paid for
    // every frame.
    if (++framesDrawn_ % 120 == 0) cache_->collectGarbage();
}

bool Renderer::readPixels(int width, int height, Image& out) {
    out = Image();
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL rows run bottom to top; images run top to bottom. The picture is opaque.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in: at height 5, rows 0 and 4, then 1 and 3, while the middle
    // row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &out.rgba[static_cast<size_t>(y) * row];
        uint8_t* b = &out.rgba[static_cast<size_t>(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    // A changed version makes GpuCache upload the new pixels if this image is used as a texture.
    ++out.version;
    // Only tells about this read if older errors were drained first, so both callers run
    // clearErrors beforehand.
    return gl::GetError() == GL_NO_ERROR;
}

bool Renderer::renderToImage(const FrameData& frame, const CameraView& view, int width, int height,
                             Image& out) {
    if (!ready_ || width <= 0 || height <= 0) return false;
    GLint maxSize = 0;
    // Renderbuffers above this limit cannot be allocated, so such sizes are refused before any
    // object is made.
    gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) return false;
    clearErrors();
    GLuint fbo = 0, color = 0, depth = 0;
    gl::GenFramebuffers(1, &fbo);
    gl::GenRenderbuffers(1, &color);
    gl::GenRenderbuffers(1, &depth);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        gl::Viewport(0, 0, width, height);
        // drawView adds to stats_, and this extra picture must not count towards the window's
        // frame.
        Stats kept = stats_;
        drawView(frame, view, width, height);
        stats_ = kept;
        gl::ReadBuffer(GL_COLOR_ATTACHMENT0);
        ok = readPixels(width, height, out);
    } else {
        log::error("render to image: the off-screen target of " + std::to_string(width) + "x" +
                   std::to_string(height) + " is incomplete");
    }
    // Runs on failure too, so the temporary objects are freed and the window's framebuffer and
    // viewport are back in place.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteFramebuffers(1, &fbo);
    gl::DeleteRenderbuffers(1, &color);
    gl::DeleteRenderbuffers(1, &depth);
    gl::Viewport(0, 0, width_, height_);
    return ok;
}

bool Renderer::captureWindow(Image& out) {
    if (!ready_ || framesDrawn_ == 0) return false;
    clearErrors();
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The back buffer is undefined after a swap, so capture must come after drawFrame and before
    // the window swaps.
    gl::ReadBuffer(GL_BACK);
    return readPixels(width_, height_, out);
}

}  // namespace rf
