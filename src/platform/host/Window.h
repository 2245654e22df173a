#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace rf {

struct WindowOptions {
    std::string title = "Ridgeflip";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;  // tests and benchmarks may keep the window off screen
};

// An SDL2 window with an OpenGL 3.3 core context (24-bit depth, double buffered).
class Window {
  public:
    // Opens the window and makes its context current; nullptr with the reason in *error.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    unsigned id() const;
    void drawableSize(int& width, int& height) const;
    void swap();
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool vsync() const { return vsync_; }

    // For loading GL functions.
    static void* glProcAddress(const char* name);

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool ownsVideo_ = false;
};

}  // namespace rf
