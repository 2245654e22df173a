// Re-records the autopilot rides content/autopilot/levelNN.txt: the course rider rides each level
// headless on the first bike, and a search over its choices finds a ride that reaches the finish.
// Where the rider crashes, the search tries a different approach speed and in-air attitude on
// the stretch before the crash (and further back when that does not help), keeps the change that
// gets farthest, and goes on from there. Planned flips (a course file's
// autopilot-flip lines) are part of the ride.
// Each written script is replayed the way the course test does before it is kept.
//
// With --races it records the races content/autopilot/raceNN.txt instead (--levels then names
// races), each a ride that wins its race; flip races plan their flips. With --challenge it records
// the challenge levels content/autopilot/challengeNN.txt (--levels then names challenge levels,
// by default every one whose scene has its course), each a ride that takes on the objective
// panel, waits through the three-two-one and finishes before the challenge clock runs out; the
// flips the scene's course file plans are part of it (each flip adds time to the clock).
//
//   build/tools/record_autopilot [--races | --challenge] [--levels 1,4,9] [--bike 0] [--out DIR]
//                                [--budget RIDES]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/AutopilotScripts.h"
#include "game/RaceRequirement.h"
#include "game/RideRunner.h"
#include "game/content/CourseFile.h"
#include "game/riders/CourseRide.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "state/SceneFlow.h"

using namespace rf;

namespace {

const char* modeWord(GameMode mode) {
    return mode == GameMode::Race ? "race" : mode == GameMode::Challenge ? "challenge" : "level";
}

// The course's name and planned flips, from its course file's header.
struct Course {
    std::string name;
    std::vector<FlipMove> flips;
    std::string flipNote;
};

// The course file a level of `mode` is ridden on: a challenge level rides the course of the
// free-ride level whose scene it shares.
std::filesystem::path courseFileOf(GameMode mode, int number) {
    char file[32];
    if (mode == GameMode::Challenge) {
        const int scene = sceneflow::challengeScene(number);
        if (scene < 0) return {};
        std::snprintf(file, sizeof file, "level%02d.course", scene - 2);
    } else {
        std::snprintf(file, sizeof file, "%s%02d.course", mode == GameMode::Race ? "race" : "level", number);
    }
    return contentRoot() / "courses" / file;
}

bool readCourse(GameMode mode, int number, Course& course) {
    const std::filesystem::path file = courseFileOf(mode, number);
    if (file.empty()) return false;
    std::ifstream in(file);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    const CourseHeader header = readCourseHeader(text.str());
    course.name = header.name;
    course.flipNote = header.note;
    for (const CourseHeader::Flip& f : header.flips) course.flips.push_back({f.jumpFrom, f.back});
    return true;
}

// Seeds whose draws bring, between them, every opponent a rider of any bike can meet.
const std::vector<uint64_t> kOpponentSeeds = {3, 1, 4, 6, 7, 11, 13, 2, 5};

// Replays a race ride's presses as the autopilot does, against the opponent `seed` draws.
RideOutcome replayRace(int race, int bike, const std::vector<InputEvent>& presses, uint64_t seed) {
    GameRuntime::Options options = GameRuntime::Options::offline(seed);
    GameRuntime game(options);
    storeRaceBikeRequirement(race);
    rideOnBike(bike);
    RideRunner runner(game);
    return runner.ride(GameMode::Race, race, presses, 200.0);
}

bool better(const CourseRideResult& a, const CourseRideResult& b) {
    if (a.raceWon != b.raceWon) return a.raceWon;
    if (a.finished != b.finished) return a.finished;
    if (a.finished) return a.seconds < b.seconds;
    return a.reachedX > b.reachedX + 0.5f;
}

// `plan` with the stretch [from, to) ridden at `speed` and `airPitch`, the marks after it unchanged.
CoursePlan withStretch(const CoursePlan& plan, float from, float to, float speed, float airPitch) {
    CourseRider probe;
    probe.marks = plan.marks;
    const CourseRider::Mark after = probe.markAt(to);
    CoursePlan out = plan;
    out.marks.clear();
    for (const CourseRider::Mark& m : plan.marks)
        if (m.fromX < from || m.fromX >= to) out.marks.push_back(m);
    out.marks.push_back({from, speed, airPitch});
    out.marks.push_back({to, after.speed, after.airPitch});
    std::stable_sort(out.marks.begin(), out.marks.end(), [](auto& a, auto& b) { return a.fromX < b.fromX; });
    return out;
}

struct Search {
    const GameFactory& games;
    int level;
    int bike;
    int budget;
    GameMode mode = GameMode::FreeRide;
    int rides = 0;
    bool race = mode == GameMode::Race;

    CourseRideResult ride(const CoursePlan& p) {
        ++rides;
        if (mode == GameMode::FreeRide) return rideCourse(games, level, bike, p, 200.0);
        auto game = games();
        if (mode == GameMode::Challenge) return rideChallengeCourse(*game, level, bike, p, 200.0);
        storeRaceBikeRequirement(level);
        return rideRaceCourse(*game, level, bike, p, 200.0);
    }
    bool done(const CourseRideResult& r, const CoursePlan& p) const {
        return r.finished && (!race || r.raceWon) && r.flipsDone == static_cast<int>(p.flips.size());
    }

    // Finds a plan that finishes with every planned flip done, or the best it got to.
    CoursePlan run(CoursePlan plan, CourseRideResult& best) {
        best = ride(plan);
        while (!done(best, plan) && rides < budget) {
            const float x = best.reachedX;
            std::fprintf(stderr, "  %s %d: %s at x = %.0f after %.1f s (%d rides)\n", modeWord(mode), level,
                         best.finished && race && !best.raceWon ? "finished behind or without its flips"
                         : best.finished                        ? "finished without its flips"
                         : best.crashed                         ? "crashed"
                         : best.outOfTime                       ? "out of time"
                                                                : "stuck",
                         x, best.seconds, rides);
            CoursePlan bestPlan = plan;
            CourseRideResult bestHere = best;
            bool improved = false;
            // A race finished behind the opponent: look along the whole course for a stretch
            // ridden another way that gets home sooner.
            if (race && best.finished && best.flipsDone == static_cast<int>(plan.flips.size())) {
                for (float from = 0.0f; from < x && rides < budget && !bestHere.raceWon; from += 50.0f)
                    for (float speed : {16.0f, 22.0f})
                        for (float air : {4.0f, -3.0f, 10.0f}) {
                            CoursePlan p = withStretch(plan, from, from + 50.0f, speed, air);
                            CourseRideResult r = ride(p);
                            if (better(r, bestHere)) bestHere = r, bestPlan = p, improved = true;
                        }
                if (!improved) break;
                plan = bestPlan;
                best = bestHere;
                continue;
            }
            // Flips first: a flip that is not landed is retimed before the approach is changed.
            for (size_t k = 0; k < plan.flips.size() && !improved; ++k) {
                const FlipMove& f = plan.flips[k];
                if (x < f.jumpFrom || x > f.jumpFrom + 60.0f) continue;
                for (double wait : {0.0, 0.15, 0.3})
                    for (float turn : {320.0f, 300.0f, 340.0f, 280.0f}) {
                        if (wait == f.wait && turn == f.turn) continue;
                        CoursePlan p = plan;
                        p.flips[k].wait = wait;
                        p.flips[k].turn = turn;
                        CourseRideResult r = ride(p);
                        if (better(r, bestHere)) bestHere = r, bestPlan = p, improved = true;
                    }
            }
            for (float back : {25.0f, 45.0f, 80.0f, 130.0f}) {
                if (improved || rides >= budget) break;
                for (float speed : {9.0f, 12.0f, 15.0f, 18.0f, 22.0f, 30.0f})
                    for (float air : {4.0f, 10.0f, -3.0f}) {
                        CoursePlan p = withStretch(plan, x - back, x + 8.0f, speed, air);
                        CourseRideResult r = ride(p);
                        if (better(r, bestHere)) bestHere = r, bestPlan = p, improved = true;
                    }
            }
            if (!improved) break;
            plan = bestPlan;
            best = bestHere;
        }
        return plan;
    }
};

std::vector<int> parseList(const char* text) {
    std::vector<int> out;
    for (const char* p = text; *p;) {
        out.push_back(std::atoi(p));
        while (*p && *p != ',') ++p;
        if (*p == ',') ++p;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    int bike = 0, budget = 400;
    GameMode mode = GameMode::FreeRide;
    std::filesystem::path out = contentRoot() / "autopilot";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--levels") && i + 1 < argc) {
            levels = parseList(argv[++i]);
        } else if (!std::strcmp(argv[i], "--races")) {
            mode = GameMode::Race;
        } else if (!std::strcmp(argv[i], "--challenge")) {
            mode = GameMode::Challenge;
        } else if (!std::strcmp(argv[i], "--bike") && i + 1 < argc) {
            bike = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            out = argv[++i];
        } else if (!std::strcmp(argv[i], "--budget") && i + 1 < argc) {
            budget = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: record_autopilot [--races | --challenge] [--levels 1,4,9] [--bike 0] "
                         "[--out DIR] [--budget RIDES]\n");
            return 2;
        }
    }
    const bool races = mode == GameMode::Race;
    if (levels.empty()) {
        Course course;
        if (mode == GameMode::Challenge) {
            for (int n = 1; n <= levels::kChallengeLevels; ++n)
                if (readCourse(mode, n, course)) levels.push_back(n);
        } else {
            for (int n = 1; readCourse(mode, n, course); ++n) levels.push_back(n);
        }
    }
    log::setSink([](log::Level level, const std::string& line) {
        if (level == log::Level::Error) std::fprintf(stderr, "%s\n", line.c_str());
    });
    GameFactory games = headlessGames();
    int failed = 0;
    for (int level : levels) {
        Course course;
        if (!readCourse(mode, level, course)) {
            if (mode != GameMode::Challenge) {
                std::fprintf(stderr, "no course %d\n", level);
                ++failed;
                continue;
            }
            // A challenge scene without its course yet: ridden as it is, with nothing planned.
            course.name = "Scene " + std::to_string(sceneflow::challengeScene(level));

            std::fprintf(stderr, "challenge %d: no course file %s; riding its scene as it is\n", level,
                         courseFileOf(mode, level).filename().c_str());
        }
        CoursePlan plan;
        plan.flips = course.flips;
        Search search{games, level, bike, budget, mode};
        CourseRideResult best;
        plan = search.run(plan, best);
        bool done = search.done(best, plan);

        // Replay the presses as the autopilot does; only a ride that still finishes (and, in a
        // race, wins it) is kept. A race is replayed against every opponent the draw can bring:
        // each rides its own bike, which moves the player's ride a little, so a ride that only
        // just gets away with a landing against one opponent crashes against another. Until one
        // wins them all, the search goes on from a ride changed at another stretch.
        RideOutcome replay;
        bool kept = false;
        if (races) {
            // Kept: the ride that wins against the most opponents, and always against the
            // opponent the course test meets (the first seed).
            std::mt19937 pick(static_cast<uint32_t>(level));
            std::vector<InputEvent> keptPresses;
            size_t keptWins = 0;
            double keptSeconds = 0.0;
            while (done) {
                size_t wins = 0;
                for (uint64_t seed : kOpponentSeeds) {
                    const RideOutcome r = replayRace(level, bike, best.presses, seed);
                    if (r.result == RideOutcome::Result::Finished && r.raceWon)
                        ++wins;
                    else if (seed == kOpponentSeeds.front())
                        break;
                }
                std::fprintf(stderr, "  race %d: a ride of %.1f s wins against %zu of %zu opponents\n", level,
                             best.seconds, wins, kOpponentSeeds.size());
                if (wins > keptWins) keptWins = wins, keptPresses = best.presses, keptSeconds = best.seconds;
                if (keptWins == kOpponentSeeds.size() || search.rides >= budget) break;
                const float from = std::uniform_real_distribution<float>(0.0f, best.reachedX - 60.0f)(pick);
                const float speed = std::uniform_real_distribution<float>(14.0f, 24.0f)(pick);
                plan = search.run(withStretch(plan, from, from + 60.0f, speed, 4.0f), best);
                done = search.done(best, plan);
            }
            kept = keptWins > 0;
            if (kept) best.presses = keptPresses, best.seconds = keptSeconds;
            replay = replayRace(level, bike, best.presses, kOpponentSeeds.front());
            kept = kept && replay.result == RideOutcome::Result::Finished && replay.raceWon;
            std::printf("race %2d: kept a ride that wins against %zu of %zu opponents\n", level, keptWins,
                        kOpponentSeeds.size());
        } else {
            auto game = games();
            if (mode == GameMode::Challenge) rideOnBike(bike);
            RideRunner runner(*game);
            replay = runner.ride(mode, level, best.presses, 200.0);
            // A challenge finish always comes within the clock: one that runs out fails the level.
            kept = done && replay.result == RideOutcome::Result::Finished;
        }
        std::printf("%s %2d: %s in %.1f s, %d front / %d back flips, %d rides; replay %s\n", modeWord(mode),
                    level, races ? (kept ? "won" : "NOT won") : (done ? "finished" : "NOT done"),
                    best.seconds, best.frontFlips, best.backFlips, search.rides, replay.toJson().c_str());
        std::fflush(stdout);
        if (!kept) {
            ++failed;
            continue;
        }
        std::vector<std::string> header = {
            course.name +
                (races ? ": a winning race on bike " + std::to_string(bike) +
                             ", recorded from the headless rider"
                 : mode == GameMode::Challenge
                     ? ", challenge " + std::to_string(level) +
                           ": a ride home within the challenge clock, recorded from the headless rider"
                     : ": a ride from the start to the finish, recorded from the headless rider"),
            "(tools/record_autopilot)."};
        if (!course.flipNote.empty()) header.push_back(course.flipNote);
        if (races && (level == 5 || level == 7))
            header.push_back(std::string("Ridden with the race's bike requirement recorded in the store (") +
                             (level == 5 ? "\"PurchaseForcefully\", \"BikeForAILevel5\" = 3"
                                         : "\"PurchaseForcefullyAgain\", \"BikeForAILevel7\" = 6") +
                             "), as after the menu's bike proposal; from the command line: " +
                             (level == 5 ? "--store PurchaseForcefully=1 --store BikeForAILevel5=3."
                                         : "--store PurchaseForcefullyAgain=1 --store BikeForAILevel7=6."));
        header.push_back(
            races ? "The race's start waits for its panels; then one on-screen button press or release "
                    "per line, at seconds since the riding buttons showed."
            : mode == GameMode::Challenge
                ? "The challenge's start takes on its objective panel and waits through the three-two-one; "
                  "then one on-screen button press or release per line, at seconds since the riding buttons "
                  "showed."
                : "One on-screen button press or release per line, at seconds since the level started.");
        const std::filesystem::path name = races ? autopilotRaceScriptPath({}, level).filename()
                                           : mode == GameMode::Challenge
                                               ? autopilotChallengeScriptPath({}, level).filename()
                                               : autopilotScriptPath({}, level).filename();
        std::ofstream file(out / name);
        file << scriptText(best.presses, header);
    }
    return failed == 0 ? 0 : 1;
}
