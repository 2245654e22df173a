#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "ghost/RideRecording.h"

namespace rf::ghost {

// The recordings of a player's rides live in <data folder>/rides: for each level and mode the
// fastest finish ("free-ride-07-best.ride") and the last one ("free-ride-07-last.ride"). Any other
// recording dropped into the folder (a friend's ride) races as a ghost when it is faster.
std::filesystem::path ridesFolder(const std::filesystem::path& dataFolder);
std::string recordingStem(GameMode mode, int level);  // "free-ride-07", "challenge-12"

// Writes `bytes` to a temporary file beside `file`, flushes it to the disk and renames it over
// `file`: a kill or a power cut at any moment leaves either the old file or the new one.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& bytes, std::string& error);

struct ReadRecording {
    std::optional<RideRecording> recording;
    std::string error;     // why there is none ("no such file" when it is missing)
    bool missing = false;  // the file is not there (nothing to set aside)
};
// Reads a recording of outside origin: only a regular file no larger than a recording can be,
// opened without waiting on a pipe; nothing inside the file names a path that is followed.
ReadRecording readRecordingFile(const std::filesystem::path& file);

// Renames a damaged or foreign recording to "<file>.damaged-<time>" and logs it.
void setAside(const std::filesystem::path& file, const std::string& why);

struct KeptRide {
    bool newBest = false;
    std::optional<float> previousBest;  // the best finish time before this ride, when there was one
    std::string error;                  // a write that failed (the game goes on without it)
};
// Keeps a finished ride: always as the last ride, and as the best when no best of the same course
// is there or this one is faster.
KeptRide keepFinishedRide(const std::filesystem::path& folder, const RideRecording& ride);

// The fastest recording in `folder` of this level and mode made on this content; damaged or
// foreign files met on the way are set aside.
std::optional<RideRecording> fastestRecording(const std::filesystem::path& folder, GameMode mode, int level,
                                              uint64_t contentHash);

}  // namespace rf::ghost
