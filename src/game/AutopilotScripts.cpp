/*
 * Maps a course, challenge or race number to its script file and loads that file. The three kinds
 * differ only in their name prefix, and each loader goes through the matching path function, so
 * the naming scheme sits in one place. Numbers are not range-checked here.
 */
#include "game/AutopilotScripts.h"

#include <cstdio>

namespace rf {

namespace {
std::filesystem::path numbered(const std::filesystem::path& contentRoot, const char* kind, int n) {
    char name[32];
    // Pads to at least two digits: 4 gives level04.txt, 12 gives level12.txt and 100 gives
    // level100.txt.
    std::snprintf(name, sizeof name, "%s%02d.txt", kind, n);
    return contentRoot / "autopilot" / name;
}
}  // namespace

std::filesystem::path autopilotScriptPath(const std::filesystem::path& contentRoot, int level) {
    return numbered(contentRoot, "level", level);
}

std::filesystem::path autopilotRaceScriptPath(const std::filesystem::path& contentRoot, int race) {
    return numbered(contentRoot, "race", race);
}

std::filesystem::path autopilotChallengeScriptPath(const std::filesystem::path& contentRoot, int challenge) {
    return numbered(contentRoot, "challenge", challenge);
}

InputScriptParse loadAutopilotScript(const std::filesystem::path& contentRoot, int level) {
    return loadInputScript(autopilotScriptPath(contentRoot, level));
}

InputScriptParse loadAutopilotRaceScript(const std::filesystem::path& contentRoot, int race) {
    return loadInputScript(autopilotRaceScriptPath(contentRoot, race));
}

InputScriptParse loadAutopilotChallengeScript(const std::filesystem::path& contentRoot, int challenge) {
    return loadInputScript(autopilotChallengeScriptPath(contentRoot, challenge));
}

}  // namespace rf
