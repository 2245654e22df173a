#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ghost/PoseTrack.h"
#include "state/Levels.h"

namespace rf::ghost {

// One finished ride, as one portable file:
//
//   "RFRIDE 1\n"                    the file's mark and format version
//   <header length, 4 bytes LE><header: JSON>
//   <pose track length, 4 bytes LE><pose track: PoseTrack::encode()>
//
// The header names the level and mode, the bike and its parts, the game's version, the content
// hash of the course and bike the ride was made on, the finish time, the flips, the saved
// progress the ride depends on (which tutorial cards show) and the presses
// in the input-script format, timed from the level's load.
struct RideRecording {
    static constexpr int kFormat = 1;

    GameMode mode = GameMode::FreeRide;
    int level = 0;  // in its mode
    int bike = 0;
    std::string parts;  // the bike's parts as the garage keeps them ("handle_2,body_1,...")
    int gameVersion = 0;
    uint64_t contentHash = 0;
    float finishTime = 0.0f;  // the level clock at the finish
    int frontFlips = 0;
    int backFlips = 0;
    std::string presses;  // input-script text
    // The values of keys::kRideStartKeys when the level loaded.
    std::vector<std::pair<std::string, int>> startState;
    PoseTrack poses;

    std::string toBytes() const;
};

// Limits on what is read from a file of outside origin.
inline constexpr size_t kMaxRecordingBytes = 16u << 20;
inline constexpr size_t kMaxHeaderBytes = 1u << 20;

// Nullopt, with `error` naming the problem, for bytes that are not a recording of ours (another
// mark, a newer format, a header that does not parse or holds values out of range, a pose track
// that does not match its header).
std::optional<RideRecording> recordingFromBytes(const std::string& bytes, std::string& error);

// "free ride" / "challenge": the mode as file names and messages show it.
const char* modeWord(GameMode mode);

}  // namespace rf::ghost
