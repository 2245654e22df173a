/*
 * Keeps an off-screen framebuffer for the scene and copies its picture to the window. bind makes
 * or reuses the buffers and leaves them bound for drawing; after it returns true and the scene is
 * drawn, present copies the colour across. The size and sample count of the last request are
 * remembered, so buffers are remade only when they change.
 */
#include "platform/render/gl/SceneTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace rf::gl {

SceneTarget::~SceneTarget() {
    if (loaded()) release();
}

int SceneTarget::maxSamples() {
    GLint samples = 1;
    GetIntegerv(GL_MAX_SAMPLES, &samples);
    return std::max(1, static_cast<int>(samples));
}

// Zero sizes make the next bind remake everything, as bind never asks for less than 1 x 1.
void SceneTarget::release() {
    if (drawFbo_) DeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) DeleteFramebuffers(1, &resolveFbo_);
    if (drawColor_) DeleteRenderbuffers(1, &drawColor_);
    if (drawDepth_) DeleteRenderbuffers(1, &drawDepth_);
    if (resolveColor_) DeleteRenderbuffers(1, &resolveColor_);
    drawFbo_ = drawColor_ = drawDepth_ = resolveFbo_ = resolveColor_ = 0;
    width_ = height_ = samples_ = requested_ = 0;
}

// Leaves the new framebuffer bound. On failure the names stay set, so release can still free them.
bool SceneTarget::makeTarget(GLuint& fbo, GLuint& color, GLuint* depth, int width, int height, int samples) {
    GenFramebuffers(1, &fbo);
    BindFramebuffer(GL_FRAMEBUFFER, fbo);
    GenRenderbuffers(1, &color);
    BindRenderbuffer(GL_RENDERBUFFER, color);
    if (samples > 1)
        RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    else
        RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) {
        GenRenderbuffers(1, depth);
        BindRenderbuffer(GL_RENDERBUFFER, *depth);
        // Colour and depth need the same sample count, or the framebuffer is incomplete.
        if (samples > 1)
            RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        else
            RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
    }
    BindRenderbuffer(GL_RENDERBUFFER, 0);
    return CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool SceneTarget::bind(int width, int height, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    samples = samples > 1 ? std::min(samples, maxSamples()) : 0;
    // A driver limit of 1 means no multisampling, which is stored as 0.
    if (samples == 1) samples = 0;
    // Compared with the count asked for, not the one given: if 2 samples became 4, comparing with
    // samples_ would remake the buffers every frame.
    const bool same = width == width_ && height == height_ && samples == requested_;
    if (same && failed_) {
        BindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (!same || !drawFbo_) {
        release();
        width_ = width, height_ = height, requested_ = samples;
        bool ok = makeTarget(drawFbo_, drawColor_, &drawDepth_, width, height, samples);
        if (ok && samples > 1) {
            // Drivers may give more samples than asked for (llvmpipe has only 4).
            GLint got = 0;
            // Asks about the framebuffer now bound, so it must come before the resolve target is
            // made and bound.
            GetIntegerv(GL_SAMPLES, &got);
            samples_ = got > 1 ? static_cast<int>(got) : 0;
            ok = makeTarget(resolveFbo_, resolveColor_, nullptr, width, height, 0);
        }
        failed_ = !ok;
        if (!ok) {
            log::error("scene target of " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                       std::to_string(samples) + " samples is incomplete; drawing into the window");
            BindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    return true;
}

void SceneTarget::present(int windowWidth, int windowHeight) {
    // The scissor test would clip the copies below.
    Disable(GL_SCISSOR_TEST);
    GLuint source = drawFbo_;
    if (samples_ > 1) {
        // A multisampled picture is resolved at its own size first: a resolving copy cannot
        // stretch, and the window's framebuffer need not match its format.
        BindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_;
    }
    BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal size the nearest filter copies pixels unchanged; 960x540 shown at 1920x1080 is
    // smoothed. Only colour is copied, so the window's depth buffer knows nothing of the scene.
    const bool stretched = width_ != windowWidth || height_ != windowHeight;
    BlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    stretched ? GL_LINEAR : GL_NEAREST);
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    Viewport(0, 0, windowWidth, windowHeight);
}

}  // namespace rf::gl
