// Ride recordings as files: what is written reads back, damaged and foreign files are refused and
// set aside, the best-of rule, and a write killed half way leaving the old file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ghost/RideFiles.h"

namespace rf::ghost {
namespace {

namespace fs = std::filesystem;

// The defaults matter to the tests below: free ride on level 3 gives the names
// free-ride-03-best.ride and free-ride-03-last.ride, and the hash 77 is the course that lookups
// ask for. A ride with another hash, such as 12, belongs to a changed course.
RideRecording sampleRide(float finishTime, uint64_t contentHash = 77, int steps = 120) {
    RideRecording r;
    r.mode = GameMode::FreeRide;
    r.level = 3;
    r.bike = 2;
    r.parts = "Handle1,Exhaust0";
    r.gameVersion = 67;
    r.contentHash = contentHash;
    r.finishTime = finishTime;
    r.frontFlips = 1;
    r.presses = "at scene 5\n0.316 press Throttle\n";
    r.startState = {{"TutorialRace", 1}, {"control", 0}};
    // The track is made for two bodies, so each add below passes exactly two poses. At step 60 the
    // first body is at x = 6.0 and y = 2 + sin(3.0), about 2.14, turned by 0.6 radians.
    r.poses = PoseTrack(2);
    for (int s = 0; s < steps; ++s)
        r.poses.add(
            {{Vec3(0.1f * s, 2.0f + std::sin(0.05f * s), 0.0f), glm::angleAxis(0.01f * s, Vec3(0, 0, 1))},
             {Vec3(0.1f * s, 3.0f, 0.25f), Quat(1, 0, 0, 0)}});
    return r;
}

// Binary mode keeps the bytes as they are, which the comparison after a killed write relies on. A
// file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RideFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("rf-rides-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Refused files stay in the folder under a name holding ".damaged-", so counting those names
    // shows how many were set aside.
    std::vector<std::string> setAsideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                out.push_back(e.path().filename().string());
        return out;
    }
    fs::path folder;
};

TEST_F(RideFilesTest, ARecordingReadsBackAsWrittenWithItsPosesWithinTheirQuantisation) {
    const RideRecording ride = sampleRide(41.25f);
    std::string error;
    ASSERT_TRUE(writeFileAtomically(folder / "a.ride", ride.toBytes(), error)) << error;
    const ReadRecording read = readRecordingFile(folder / "a.ride");
    ASSERT_TRUE(read.recording) << read.error;
    const RideRecording& back = *read.recording;
    EXPECT_EQ(back.mode, ride.mode);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.bike, 2);
    EXPECT_EQ(back.parts, ride.parts);
    EXPECT_EQ(back.contentHash, 77u);
    // The finish time has to come back exactly, unlike the poses, since best-of and replay checks
    // compare it.
    EXPECT_EQ(back.finishTime, 41.25f);
    EXPECT_EQ(back.presses, ride.presses);
    EXPECT_EQ(back.startState, ride.startState);
    ASSERT_EQ(back.poses.steps(), 120);
    ASSERT_EQ(back.poses.bodies(), 2);
    // Steps of 7 from 0 end on 119, so the first and the last step of the track are both compared.
    for (int s = 0; s < 120; s += 7)
        for (int b = 0; b < 2; ++b) {
            EXPECT_NEAR(glm::distance(back.poses.at(s, b).position, ride.poses.at(s, b).position), 0.0f,
                        0.002f);
            // A quaternion and its negative are the same rotation, so the sign of the dot product
            // is dropped; 1 means equal.
            EXPECT_NEAR(std::fabs(glm::dot(back.poses.at(s, b).rotation, ride.poses.at(s, b).rotation)), 1.0f,
                        1e-5f);
        }
    // What a ghost shows is what a replay compares against: reading back is exact past the first trip.
    const PoseTrack again = back.poses.quantised();
    // The poses read back are already rounded to what the file can hold, so rounding them again
    // must change nothing and the comparison can be exact.
    EXPECT_EQ(again.at(60, 0).position, back.poses.at(60, 0).position);
}

TEST_F(RideFilesTest, DamagedOrForeignBytesAreRefusedWithAReason) {
    const std::string good = sampleRide(10.0f).toBytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Ten bytes before the end lies in the pose track, and XOR with a value other than zero is
    // sure to change the byte.
    flipped[flipped.size() - 10] ^= 0x5A;
    std::string otherLevel = good;
    // The text searched for is 10 characters long, so the key and its digit are replaced together.
    // If the header were ever spelt differently, find would give npos and replace would throw,
    // rather than let the case run on undamaged bytes.
    otherLevel.replace(otherLevel.find("\"level\": 3"), 10, "\"level\": 9999");
    // The first line "RFRIDE 1" with its newline is 9 bytes, so substr(9) swaps just that line and
    // leaves the rest valid. Each case damages one thing, so a refusal can be put down to it.
    const Case cases[] = {
        {"empty", ""},
        {"a picture", "\x89PNG\r\n\x1a\n...."},
        {"a newer format", "RFRIDE 2\n" + good.substr(9)},
        {"cut in the header", good.substr(0, 40)},
        {"cut in the pose track", good.substr(0, good.size() - 5)},
        {"a byte of the pose track changed", flipped},
        {"a level out of range", otherLevel},
        {"trailing bytes", good + "xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(recordingFromBytes(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
    // Any one byte changed anywhere reads as a recording or as a refusal, never as a crash.
    for (size_t at = 0; at < good.size(); at += 3) {
        std::string changed = good;
        // The mask runs from 0x21 to 0x7E as the offset grows and is never zero, so the byte
        // always differs from the good one. At offset 3 it is 0x24.
        changed[at] = static_cast<char>(changed[at] ^ (0x21 + at % 0x5E));
        std::string why;
        // Some changes still leave a readable recording, for instance another digit in a number,
        // so being accepted is fine here. A refusal has to give its reason.
        if (!recordingFromBytes(changed, why)) {
            EXPECT_FALSE(why.empty()) << "byte " << at;
        }
    }
    // A header may not make the reader set aside room for more than a long ride.
    std::string error;
    // The encoded bytes are a sound track of two bodies and 120 steps. Checking the exact message
    // shows that the claimed size is what gets refused, not the bytes.
    EXPECT_FALSE(PoseTrack::decode(sampleRide(10.0f).poses.encode(), 64, 99999999, error));
    EXPECT_EQ(error, "the pose track's size is out of range");
}

TEST_F(RideFilesTest, TheBestIsKeptUnlessAFasterRideOfTheSameCourseComes) {
    struct Case {
        const char* what;
        std::optional<float> bestBefore;
        uint64_t bestCourse;
        float ride;
        bool newBest;
        float bestAfter;
    };
    // A tie keeps the older ride. In the last row the old best of 30.0 is faster, but its hash 12
    // is not the ride's 77, so the slower 40.0 replaces it.
    const Case cases[] = {
        {"first finish", std::nullopt, 77, 40.0f, true, 40.0f},
        {"faster", 42.0f, 77, 40.0f, true, 40.0f},
        {"slower", 38.0f, 77, 40.0f, false, 38.0f},
        {"equal", 40.0f, 77, 40.0f, false, 40.0f},
        {"best of a course since changed", 30.0f, 12, 40.0f, true, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder; otherwise the best left by the case before would
        // decide this one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string error;
        if (c.bestBefore)
            writeFileAtomically(folder / "free-ride-03-best.ride",
                                sampleRide(*c.bestBefore, c.bestCourse).toBytes(), error);
        const KeptRide kept = keepFinishedRide(folder, sampleRide(c.ride));
        EXPECT_EQ(kept.error, "");
        EXPECT_EQ(kept.newBest, c.newBest);
        const ReadRecording best = readRecordingFile(folder / "free-ride-03-best.ride");
        const ReadRecording last = readRecordingFile(folder / "free-ride-03-last.ride");
        ASSERT_TRUE(best.recording) << best.error;
        ASSERT_TRUE(last.recording) << last.error;
        EXPECT_EQ(best.recording->finishTime, c.bestAfter);
        // The last ride is stored whether or not it was a new best, so in the "slower" case best
        // reads 38.0 and last reads 40.0.
        EXPECT_EQ(last.recording->finishTime, c.ride);
    }
}

TEST_F(RideFilesTest, ADamagedBestIsSetAsideAndTheRideTakesItsPlace) {
    // The format line is right and the damage starts after it, so the file gets past a look at its
    // first line.
    std::ofstream(folder / "free-ride-03-best.ride") << "RFRIDE 1\n\x05garbage";
    const KeptRide kept = keepFinishedRide(folder, sampleRide(50.0f));
    EXPECT_TRUE(kept.newBest);
    // The damaged file is renamed rather than overwritten, which frees its name for the new ride
    // and keeps the old bytes for the player.
    EXPECT_EQ(setAsideFiles().size(), 1u);
    EXPECT_TRUE(readRecordingFile(folder / "free-ride-03-best.ride").recording);
}

TEST_F(RideFilesTest, TheGhostIsTheFastestRideOfThisCourseAmongOwnAndDroppedInFiles) {
    std::string error;
    writeFileAtomically(folder / "free-ride-03-best.ride", sampleRide(45.0f).toBytes(), error);
    writeFileAtomically(folder / "from-a-friend.ride", sampleRide(39.5f).toBytes(), error);
    // This ride and the one of level 4 below are both faster than 39.5. Picking by time alone
    // would return 10.0, and ignoring just the course hash would return 20.0.
    writeFileAtomically(folder / "old-course.ride", sampleRide(20.0f, 12).toBytes(), error);
    std::ofstream(folder / "not-a-ride.ride") << "hello";
    RideRecording otherLevel = sampleRide(10.0f);
    otherLevel.level = 4;
    writeFileAtomically(folder / "free-ride-04-best.ride", otherLevel.toBytes(), error);
    fs::create_directory(folder / "a-folder.ride");

    const auto ghost = fastestRecording(folder, GameMode::FreeRide, 3, 77);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->finishTime, 39.5f);
    // The old course and the other level are sound recordings that merely do not fit the question,
    // so they stay under their own names.
    EXPECT_EQ(setAsideFiles().size(), 2u) << "the foreign file and the folder are set aside";
    EXPECT_FALSE(fastestRecording(folder, GameMode::Challenge, 3, 77));
}

TEST_F(RideFilesTest, AReplayFileIsReadOnlyWhenItIsARegularFileOfBoundedSize) {
    // A file that is not there is reported through its own flag, apart from one that is there but
    // cannot be read.
    EXPECT_TRUE(readRecordingFile(folder / "missing.ride").missing);
    EXPECT_FALSE(readRecordingFile(folder).recording);
    const fs::path fifo = folder / "pipe.ride";
    // Opening a pipe that has no writer blocks, so a reader that did not check the file type first
    // would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readRecordingFile(fifo).recording) << "a pipe is refused, not waited on";
    {
        std::ofstream big(folder / "big.ride", std::ios::binary);
        big << "RFRIDE 1\n";
        // Seeking past the end and writing one byte gives a file of kMaxRecordingBytes + 11 bytes
        // without writing the gap. The block closes the stream so that the full size is on disk
        // before the read.
        big.seekp(static_cast<std::streamoff>(kMaxRecordingBytes) + 10);
        big << 'x';
    }
    const ReadRecording read = readRecordingFile(folder / "big.ride");
    EXPECT_FALSE(read.recording);
    EXPECT_NE(read.error.find("larger than"), std::string::npos) << read.error;
}

// A writer killed at a random moment of writing a large recording leaves the file it replaces
// whole: the old bytes or the new ones, never a mix.
TEST_F(RideFilesTest, AWriteKilledHalfWayLeavesTheOldFileWhole) {
    const fs::path file = folder / "free-ride-03-best.ride";
    const std::string oldBytes = sampleRide(45.0f).toBytes();
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, oldBytes, error));
    // The 60000 steps and 8 MiB of zeros make each write long, so that a kill is likely to land in
    // the middle of one.
    const std::string newBytes = sampleRide(40.0f, 77, 60000).toBytes() + std::string(8u << 20, '\0');
    // The waits before the kill are 3, 10, 17, 24 and 31 milliseconds, so the attempts hit
    // different moments of the child's writing.
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(attempt);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string e;
            // The child must never leave this loop, or it would go on running the tests as a
            // second copy of the process. The kill below is what ends it.
            for (;;) writeFileAtomically(file, newBytes, e);
        }
        ::usleep(static_cast<useconds_t>(3000 + 7000 * attempt));
        ::kill(child, SIGKILL);
        // Waiting for the child to be gone ensures that no write is still under way when the file
        // is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = readAll(file);
        // Once a write has gone through in any attempt the file holds the new bytes from then on,
        // so both contents are accepted each time.
        EXPECT_TRUE(now == oldBytes || now == newBytes) << "the file holds " << now.size() << " bytes";
    }
    // The next finish of the level clears what the killed writers left.
    keepFinishedRide(folder, sampleRide(44.0f));
    for (auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace rf::ghost
