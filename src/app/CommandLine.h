#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/Levels.h"

namespace rf {

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool silent = false;
    bool checkContent = false;
    int frames = 0;      // 0: until quit (windowed) or the default demo length (headless)
    int scene = -1;      // build index to start in
    int level = 0;       // free-ride level to start in
    int race = 0;        // race level to start in
    int challenge = 0;   // challenge level to start in
    int bike = -1;       // bike to ride there (-1: as the game starts, bike 0)
    std::string input;   // input script to ride with
    std::string record;  // where to write the player's presses
    std::string replay;  // a ride recording to play (windowed) or ride again (headless)
    std::string screenshot;
    int screenshotFrame = 60;
    std::string screenshotWhen;  // UI object: the screenshot counts its frames from when this first shows
    double benchmarkSeconds = 0.0;
    std::string dataDir;
    std::string contentDir;
    std::optional<uint64_t> seed;
    int quality = -1;  // the renderer's quality level 0-5 to start with; -1: the renderer's default
    // Store keys set for this run only (--store KEY=VALUE, repeatable), in the order given.
    std::vector<std::pair<std::string, int>> storeValues;
};

// The level --level, --race or --challenge asks to ride (level 0 when none does).
struct RideChoice {
    GameMode mode = GameMode::FreeRide;
    int level = 0;
};
RideChoice rideChoiceOf(const CommandLine& cmd);

// False with a message for unknown options or bad values.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);
// False with a message for options that cannot work together (--scene with --level, --record
// or --screenshot with --headless, ...).
bool checkOptionCombination(const CommandLine& cmd, std::string& error);
const char* commandLineHelp();

}  // namespace rf
