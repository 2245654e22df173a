#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Window.h"

union SDL_Event;

namespace rf {

class Engine;
class Renderer;

struct HostOptions {
    WindowOptions window;
    int maxFrames = 0;           // game frames; 0: run until quit
    std::string screenshotPath;  // when set, the picture after screenshotFrame game frames goes here as PNG
    int screenshotFrame = 60;
    bool quitAfterScreenshot = false;
    int frameRateCap = 0;  // display frames per second; 0: as fast as the swap allows
    // Caps the display frames at the display's refresh rate (kUnknownDisplayRate when the
    // display does not say), so a swap that does not wait (no vsync, or a virtual display) does
    // not spin the machine at hundreds of frames a second. frameRateCap, when set, wins.
    bool capToDisplayRate = false;
};

inline constexpr int kUnknownDisplayRate = 120;
// The cap for a display that reports `refreshRate` frames a second (0 or less: unknown).
inline int displayFrameCap(int refreshRate) {
    return refreshRate > 0 ? refreshRate : kUnknownDisplayRate;
}

// Runs the game in a window: SDL events in, GL pictures out. The game runs fixed frames of
// 1/60 s, exactly as headless, as many as real time makes due (FixedRateLoop); the window draws
// once per display frame (at the display's rate with vsync), blending poses between the last two
// game frames. A machine that cannot keep up runs at most FramePacer::kMaxCatchUp game frames a
// display frame, and the game slows down.
//
//   Host host(options);
//   if (!host.open(&error)) { ...fall back to HeadlessHost... }
//   host.addEventListener([&](const SDL_Event& e) { input.handle(e); });
//   host.run(engine);
//
// Listeners get the events in order just before the next game frame, all of them, however many
// arrived since the last one (a press and a release between two game frames both arrive).
// Focus lost and gained go to engine.setFocus, minimise and restore to engine.setPaused, at
// once; a quit request (window closed, or the game's requestQuit) ends the loop with a "quit"
// lifecycle event. F11 toggles fullscreen.
class Host {
  public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    bool open(std::string* error);
    bool isOpen() const { return window_ != nullptr; }
    // Display frames a second the loop allows itself (0: no cap), known once open.
    int frameRateCap() const { return frameRateCap_; }

    // Installs the GL renderer into the engine's RenderSystem and runs until quit (or maxFrames);
    // returns how many game frames ran.
    int run(Engine& engine);
    // Called after each display frame with the number of game frames it ran (0 or more).
    void onDisplayFrame(std::function<void(int gameFrames)> listener) {
        displayListener_ = std::move(listener);
    }

    using EventListener = std::function<void(const SDL_Event&)>;
    int addEventListener(EventListener listener);
    void removeEventListener(int id);

    // Writes the window picture as PNG after the given number of further game frames.
    void requestScreenshot(const std::string& path, int afterFrames = 0);

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    const std::shared_ptr<Renderer>& rendererPtr() const { return renderer_; }
    bool minimised() const { return minimised_; }

  private:
    void handle(const SDL_Event& event, Engine& engine);
    void deliverQueuedEvents();
    void takeScreenshot();

    HostOptions options_;
    std::unique_ptr<Window> window_;
    std::shared_ptr<Renderer> renderer_;
    std::vector<std::pair<int, EventListener>> listeners_;
    std::vector<SDL_Event> queued_;  // for the listeners, until the next game frame
    std::function<void(int)> displayListener_;
    int nextListener_ = 1;
    bool quit_ = false;
    bool minimised_ = false;
    std::string screenshotPath_;
    long long screenshotAtFrame_ = -1;
    int frameRateCap_ = 0;
    long long frames_ = 0;
};

// The windowless twin: fixed frame time, no GL; the render system records what it would draw.
class HeadlessHost {
  public:
    explicit HeadlessHost(double frameTime = 1.0 / 60.0)
        : frameTime_(frameTime > 0 ? frameTime : 1.0 / 60.0) {}
    // Runs `frames` frames, fewer when the game asks to quit (then with a "quit" lifecycle event).
    int run(Engine& engine, int frames);
    double frameTime() const { return frameTime_; }

  private:
    double frameTime_;
};

}  // namespace rf
