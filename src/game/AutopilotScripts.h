#pragma once
// The shipped autopilot rides: content/autopilot/levelNN.txt, one per free-ride course,
// content/autopilot/challengeNN.txt, one per challenge level, and content/autopilot/raceNN.txt,
// one per race.
#include <filesystem>

#include "game/InputScript.h"

namespace rf {

// content/autopilot/level04.txt for level 4, under the given content root.
std::filesystem::path autopilotScriptPath(const std::filesystem::path& contentRoot, int level);
// content/autopilot/race05.txt for race 5: a winning race.
std::filesystem::path autopilotRaceScriptPath(const std::filesystem::path& contentRoot, int race);
// content/autopilot/challenge07.txt for challenge level 7: a ride home within its clock.
std::filesystem::path autopilotChallengeScriptPath(const std::filesystem::path& contentRoot, int challenge);
// The level's autopilot ride, parsed; `error` names the file when it cannot be read or parsed.
InputScriptParse loadAutopilotScript(const std::filesystem::path& contentRoot, int level);
InputScriptParse loadAutopilotRaceScript(const std::filesystem::path& contentRoot, int race);
InputScriptParse loadAutopilotChallengeScript(const std::filesystem::path& contentRoot, int challenge);

}  // namespace rf
