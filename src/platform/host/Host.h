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
    int maxFrames = 0;            // 0: run until quit
    std::string screenshotPath;   // when set, the picture after screenshotFrame frames goes here as PNG
    int screenshotFrame = 60;
    bool quitAfterScreenshot = false;
    int frameRateCap = 0;         // 0: as fast as the swap allows
};

// Runs the game in a window: SDL events in, real time into engine.frame(), GL pictures out.
//
//   Host host(options);
//   if (!host.open(&error)) { ...fall back to HeadlessHost... }
//   host.addEventListener([&](const SDL_Event& e) { input.handle(e); });
//   host.run(engine);
//
// Focus lost and gained go to engine.setFocus, minimise and restore to engine.setPaused, a
// quit request (window closed, or the game's requestQuit) ends the loop with a "quit"
// lifecycle event. F11 toggles fullscreen.
class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    bool open(std::string* error);
    bool isOpen() const { return window_ != nullptr; }

    // Installs the GL renderer into the engine's RenderSystem and runs frames; returns how many ran.
    int run(Engine& engine);

    using EventListener = std::function<void(const SDL_Event&)>;
    int addEventListener(EventListener listener);
    void removeEventListener(int id);

    // Writes the window picture as PNG after the given number of further frames.
    void requestScreenshot(const std::string& path, int afterFrames = 0);

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    const std::shared_ptr<Renderer>& rendererPtr() const { return renderer_; }
    bool minimised() const { return minimised_; }

private:
    void handle(const SDL_Event& event, Engine& engine);
    void takeScreenshot();

    HostOptions options_;
    std::unique_ptr<Window> window_;
    std::shared_ptr<Renderer> renderer_;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListener_ = 1;
    bool quit_ = false;
    bool minimised_ = false;
    std::string screenshotPath_;
    long long screenshotAtFrame_ = -1;
    long long frames_ = 0;
};

// The windowless twin: fixed frame time, no GL; the render system records what it would draw.
class HeadlessHost {
public:
    explicit HeadlessHost(double frameTime = 1.0 / 60.0) : frameTime_(frameTime > 0 ? frameTime : 1.0 / 60.0) {}
    // Runs `frames` frames, fewer when the game asks to quit (then with a "quit" lifecycle event).
    int run(Engine& engine, int frames);
    double frameTime() const { return frameTime_; }

private:
    double frameTime_;
};

}  // namespace rf
