/*
 * Runs the engine in an SDL window, or without one for a set number of frames. open() must succeed
 * before run(), as it creates the window and the renderer that run() uses. SDL events act at once
 * on focus, pause and quit, and are also queued; listeners get the queue just before a game frame,
 * so a display frame with no game frame due leaves them waiting. The loop then draws, takes any
 * screenshot that is due, swaps and waits out the frame rate cap.
 */
#include "platform/host/Host.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/FixedRateLoop.h"
#include "platform/host/RasterThreads.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/Renderer.h"

namespace rf {

Host::Host(HostOptions options) : options_(std::move(options)) {
    if (!options_.screenshotPath.empty())
        requestScreenshot(options_.screenshotPath, std::max(0, options_.screenshotFrame));
}

Host::~Host() {
    // The engine may outlive the window; leave it a renderer that draws nothing.
    if (renderer_) renderer_->shutdown();
}

bool Host::open(std::string* error) {
    // A second call while the window is open succeeds without doing anything.
    if (window_) return true;
    limitSoftwareRasterThreads();
    window_ = Window::open(options_.window, error);
    if (!window_) return false;
    renderer_ = std::make_shared<Renderer>();
    std::string why;
    if (!renderer_->init(&Window::glProcAddress, &why)) {
        if (error) *error = why;
        // The renderer goes before the window whose GL context it used. With both cleared, open()
        // can be tried again and run() refuses to start.
        renderer_.reset();
        window_.reset();
        return false;
    }
    log::info("window " + std::to_string(options_.window.width) + "x" +
              std::to_string(options_.window.height) + ", " + renderer_->driverName());
    frameRateCap_ = options_.frameRateCap;
    // An explicit cap wins; the display's rate is consulted only when none is set.
    if (frameRateCap_ <= 0 && options_.capToDisplayRate) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_->sdl());
        const int refresh =
            display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
        frameRateCap_ = displayFrameCap(refresh);
    }
    return true;
}

int Host::addEventListener(EventListener listener) {
    // Ids are not reused, so an old id cannot remove a newer listener.
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Host::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Host::requestScreenshot(const std::string& path, int afterFrames) {
    screenshotPath_ = path;
    // Counts game frames, at least one ahead: at frame 10, a request for 0 is due at 11 and one
    // for 5 at 15. A new request replaces a pending one.
    screenshotAtFrame_ = frames_ + std::max(1, afterFrames);
}

void Host::handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            engine.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.setFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.setFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs one pause with one resume, since several of the events below
                    // can follow a single restore.
                    if (!minimised_) {
                        minimised_ = true;
                        engine.setPaused(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimised_) {
                        minimised_ = false;
                        engine.setPaused(false);
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding F11 toggles once.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat && window_) window_->toggleFullscreen();
            break;
        default:
            break;
    }
    // Events handled above are queued too, so listeners also see quit, focus and F11.
    queued_.push_back(event);
}

void Host::deliverQueuedEvents() {
    std::vector<SDL_Event> events;
    // The swap empties the queue first, so anything queued while listeners run waits for the next
    // delivery instead of changing the list being walked.
    events.swap(queued_);
    for (const SDL_Event& event : events) {
        // Copy: a listener may add or remove listeners.
        auto listeners = listeners_;
        for (auto& [id, listener] : listeners) {
            // A listener that throws a std::exception is logged, and the remaining listeners still
            // get the event.
            try {
                listener(event);
            } catch (const std::exception& e) {
                log::error(std::string("event listener failed: ") + e.what());
            }
        }
    }
}

void Host::takeScreenshot() {
    Image image;
    if (!renderer_->captureWindow(image) || !writePng(image, screenshotPath_))
        log::error("screenshot: cannot write " + screenshotPath_);
    else
        log::info("screenshot written to " + screenshotPath_);
    // Cleared after a failure too, so a path that cannot be written is not retried every frame.
    screenshotAtFrame_ = -1;
    if (options_.quitAfterScreenshot) quit_ = true;
}

int Host::run(Engine& engine) {
    if (!window_) {
        log::error("host: run() before a successful open()");
        return 0;
    }
    RenderSystem::install(engine).setBackend(renderer_);
    // Its destructor hands presenting back to the engine when run() returns.
    FixedRateLoop loop(engine);
    // Lets run() be called again after an earlier run ended by closing the window.
    quit_ = false;
    int ran = 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    const auto beforeGameFrame = [this] { deliverQueuedEvents(); };
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event, engine);
        if (quit_ || engine.quitRequested()) break;
        if (minimised_) {
            // Nothing is shown: wait for the window to come back instead of spinning, and do not
            // make the game catch up on the time it was away.
            if (SDL_WaitEventTimeout(&event, 100)) handle(event, engine);
            last = SDL_GetPerformanceCounter();
            loop.restart();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        last = now;

        // Asked on every pass, so drawing follows resizes and fullscreen changes.
        int w = 0, h = 0;
        window_->drawableSize(w, h);
        renderer_->setWindowSize(w, h);
        // Passes on what is left of the limit: with maxFrames 10 and 8 already run, at most 2
        // more. -1 means no limit.
        const int ranNow = loop.displayFrame(elapsed, beforeGameFrame,
                                             options_.maxFrames > 0 ? options_.maxFrames - ran : -1);
        ran += ranNow;
        frames_ += ranNow;
        if (displayListener_) displayListener_(ranNow);
        // One display frame can run several game frames and step past the requested number, hence
        // >= and not ==. Capturing comes before the swap, while the drawn frame is still in the
        // back buffer.
        if (screenshotAtFrame_ >= 0 && frames_ >= screenshotAtFrame_) takeScreenshot();
        window_->swap();

        if (frameRateCap_ > 0) {
            double budget = 1.0 / frameRateCap_;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            // Rounds down to whole milliseconds: with a cap of 60 and 5 ms spent, 11.67 ms remain
            // and the delay is 11.
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        if (options_.maxFrames > 0 && ran >= options_.maxFrames) break;
    }
    deliverQueuedEvents();  // what arrived after the last game frame still reaches the listeners
    // Sent for a closed window and for a quit asked by the game, but not when only maxFrames ended
    // the loop.
    if (quit_ || engine.quitRequested()) engine.notifyLifecycle("quit");
    return ran;
}

// Steps the engine by the same frame time without waiting on a real clock, so it runs as fast as
// the machine allows; zero or negative frames run nothing.
int HeadlessHost::run(Engine& engine, int frames) {
    RenderSystem::install(engine);
    int ran = 0;
    while (ran < frames && !engine.quitRequested()) {
        engine.frame(frameTime_);
        ++ran;
    }
    if (engine.quitRequested()) engine.notifyLifecycle("quit");
    return ran;
}

}  // namespace rf
