#pragma once
#include <string>

namespace rf {

// True when a window can be opened: DISPLAY or WAYLAND_DISPLAY is set and SDL's video
// starts. *why says what is missing otherwise.
bool displayAvailable(std::string* why = nullptr);

}  // namespace rf
