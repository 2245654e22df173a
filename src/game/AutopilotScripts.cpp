#include "game/AutopilotScripts.h"

#include <cstdio>

namespace rf {

std::filesystem::path autopilotScriptPath(const std::filesystem::path& contentRoot, int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    return contentRoot / "autopilot" / name;
}

InputScriptParse loadAutopilotScript(const std::filesystem::path& contentRoot, int level) {
    return loadInputScript(autopilotScriptPath(contentRoot, level));
}

}  // namespace rf
