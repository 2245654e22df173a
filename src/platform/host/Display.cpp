/*
 * Probes for a usable display through the environment and a trial start of SDL's video.
 */
#include "platform/host/Display.h"

#include <SDL.h>

#include <cstdlib>

namespace rf {

bool displayAvailable(std::string* why) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = std::string("SDL video does not start: ") + SDL_GetError();
        return false;
    }
    // SDL counts subsystem starts, so this undoes only the trial and leaves video already in use
    // running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace rf
