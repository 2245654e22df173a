#pragma once
// The shipped autopilot rides: content/autopilot/levelNN.txt, one per free-ride course.
#include <filesystem>

#include "game/InputScript.h"

namespace rf {

// content/autopilot/level04.txt for level 4, under the given content root.
std::filesystem::path autopilotScriptPath(const std::filesystem::path& contentRoot, int level);
// The level's autopilot ride, parsed; `error` names the file when it cannot be read or parsed.
InputScriptParse loadAutopilotScript(const std::filesystem::path& contentRoot, int level);

}  // namespace rf
