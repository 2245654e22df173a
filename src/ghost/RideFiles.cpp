/*
 * Keeps recordings on disk and picks the one to race against. keepFinishedRide() clears old
 * temporaries, writes the ride as the last one, then compares it with the stored best and may
 * replace that; fastestRecording() scans the folder for the quickest match. Both read through
 * readRecordingFile() and hand files that fail to setAside(), whose new name takes them out of
 * later scans.
 */
#include "ghost/RideFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/text/Format.h"

namespace rf::ghost {

namespace fs = std::filesystem;

namespace {
// Caps how many folder entries one scan visits, so a crowded folder does not hold the game up;
// entries past the cap go unseen.
constexpr int kMaxFilesLookedAt = 256;

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// write() may take fewer bytes than asked, so the loop goes on from `done`; a call interrupted by
// a signal is repeated.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is a change to the folder, so the folder is flushed too. Failure is ignored: the new
// file is already in place.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
// The game's own files of other levels are passed by their names; any other file (a friend's
// ride, named as they liked) is read to find out.
bool isOwnRecordingOfAnotherLevel(const std::string& name, const std::string& wantedStem) {
    for (const char* kind : {"-best.ride", "-last.ride"}) {
        // Wraps round for a name shorter than the ending; the length test below comes first, so
        // compare() never gets that value.
        const size_t stemSize = name.size() - std::strlen(kind);
        if (name.size() <= std::strlen(kind) || name.compare(stemSize, std::string::npos, kind) != 0)
            continue;
        const std::string stem = name.substr(0, stemSize);
        // Both prefixes have 10 characters and the level adds two digits: "free-ride-07" makes 12.
        const bool ours = (stem.rfind("free-ride-", 0) == 0 && stem.size() == 12) ||
                          (stem.rfind("challenge-", 0) == 0 && stem.size() == 12);
        return ours && stem != wantedStem;
    }
    return false;
}
}  // namespace

fs::path ridesFolder(const fs::path& dataFolder) {
    return dataFolder / "rides";
}

std::string recordingStem(GameMode mode, int level) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s-%02d", mode == GameMode::Challenge ? "challenge" : "free-ride", level);
    return buf;
}

bool writeFileAtomically(const fs::path& file, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // It has to be in the same folder, because rename() replaces a file in one step only within
    // one file system; the process id keeps two running games apart.
    const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = text::concat("cannot write ", temp.string(), ": ", std::strerror(errno));
        return false;
    }
    // The data is flushed before the rename; otherwise a power cut could leave the new name on an
    // incomplete file.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close() may change errno, so the reason is saved first.
    const int writeErrno = errno;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), file.c_str()) != 0) {
        error =
            text::concat("cannot write ", file.string(), ": ", std::strerror(written ? errno : writeErrno));
        fs::remove(temp, ec);
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

ReadRecording readRecordingFile(const fs::path& file) {
    ReadRecording out;
    const std::string name = file.string();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        out.missing = errno == ENOENT;
        out.error = text::concat(name, ": ", std::strerror(errno));
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = name + ": not a regular file";
        return out;
    }
    // O_NONBLOCK: a pipe swapped in after the check does not hold the game up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.error = text::concat(name, ": ", std::strerror(errno));
        return out;
    }
    std::string bytes;
    // Checked again on the open descriptor, since the path may name another file by now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.error = name + ": not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > kMaxRecordingBytes) {
        out.error = name + ": larger than a recording can be";
    } else {
        char buf[65536];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) != 0) {
            if (n < 0 && errno == EINTR) continue;
            // The file may grow after its size was taken, so the running total is held to the
            // limit as well.
            if (n < 0 || bytes.size() + static_cast<size_t>(n) > kMaxRecordingBytes) {
                out.error = name + ": cannot be read whole";
                break;
            }
            bytes.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (!out.error.empty()) return out;
    std::string why;
    out.recording = recordingFromBytes(bytes, why);
    if (!out.recording) out.error = name + ": " + why;
    return out;
}

void setAside(const fs::path& file, const std::string& why) {
    std::error_code ec;
    fs::path target = file.string() + ".damaged-" + timeStamp();
    // Stamps have one-second resolution, and rename() would replace a file of the same name, so a
    // taken name gets -1, -2 and so on.
    for (int n = 1; fs::exists(target, ec); ++n)
        target = file.string() + ".damaged-" + timeStamp() + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec)
        log::warn(text::concat("ride recording ", why, "; it could not be set aside: ", ec.message()));
    else
        log::warn(text::concat("ride recording ", why, "; set aside as ", target.filename().string()));
}

// Temporary files of this level's recordings left by a game that was killed while writing.
void removeLeftoverTemporaries(const fs::path& folder, const std::string& stem) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (int looked = 0; !ec && it != end && looked < kMaxFilesLookedAt; it.increment(ec), ++looked) {
        const std::string name = it->path().filename().string();
        // A temporary is named like "free-ride-07-best.ride.tmp-1234". A failed removal does not
        // end the scan, because increment() resets ec before the loop tests it.
        if (name.rfind(stem, 0) == 0 && name.find(".ride.tmp-") != std::string::npos)
            fs::remove(it->path(), ec);
    }
}

KeptRide keepFinishedRide(const fs::path& folder, const RideRecording& ride) {
    KeptRide kept;
    const std::string stem = recordingStem(ride.mode, ride.level);
    removeLeftoverTemporaries(folder, stem);
    const fs::path best = folder / (stem + "-best.ride");
    const std::string bytes = ride.toBytes();
    std::string error;
    if (!writeFileAtomically(folder / (stem + "-last.ride"), bytes, error)) kept.error = error;

    ReadRecording before = readRecordingFile(best);
    if (!before.recording && !before.missing) setAside(best, before.error);
    // A best made on other content does not count: it gives no previousBest and is overwritten,
    // whatever its time.
    const bool sameCourse = before.recording && before.recording->contentHash == ride.contentHash;
    if (sameCourse) kept.previousBest = before.recording->finishTime;
    // A tie keeps the old best: with 61.0 s stored, 61.0 returns here and 60.5 goes on to replace
    // it.
    if (sameCourse && before.recording->finishTime <= ride.finishTime) return kept;
    kept.newBest = true;
    if (!writeFileAtomically(best, bytes, error)) kept.error = error;
    return kept;
}

std::optional<RideRecording> fastestRecording(const fs::path& folder, GameMode mode, int level,
                                              uint64_t contentHash) {
    const std::string wanted = recordingStem(mode, level);
    std::optional<RideRecording> fastest;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (int looked = 0; !ec && it != end && looked < kMaxFilesLookedAt; it.increment(ec), ++looked) {
        const fs::path file = it->path();
        if (file.extension() != ".ride" || isOwnRecordingOfAnotherLevel(file.filename().string(), wanted))
            continue;
        ReadRecording read = readRecordingFile(file);
        if (!read.recording) {
            // The file may have gone since it was listed; then there is nothing to set aside.
            if (!read.missing) setAside(file, read.error);
            continue;
        }
        const RideRecording& r = *read.recording;
        // The header decides, not the file name. A readable recording of another level or course
        // is skipped and stays where it is.
        if (r.mode != mode || r.level != level || r.contentHash != contentHash || r.poses.empty()) continue;
        if (!fastest || r.finishTime < fastest->finishTime) fastest = std::move(read.recording);
    }
    return fastest;
}

}  // namespace rf::ghost
