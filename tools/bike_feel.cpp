// Rides every bike headless and prints how it feels, one row per bike:
//   throttle   holding only the throttle on level 1: finished / crashed / timed out, and when
//   lean back  lean back held for 3 s at a standstill: highest pitch, and whether it went over
//   wheelie    the longest wheelie a balancing rider with a 150 ms reaction delay holds
//   flips      whether a back flip off level 1's jump and a front flip off level 4's cliff are
//              found and landed, and the presses that did them
//
//   build/tools/bike_feel [--bikes 0,3,7] [--content-dir DIR] [--no-flips] [--delay S]
//   build/tools/bike_feel --spread      throttle only with the first press at 0.2 .. 1.0 s
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/riders/BikeFeel.h"
#include "platform/core/Log.h"

using namespace rf;

namespace {
const char* outcomeName(ThrottleOnlyResult::Outcome o) {
    switch (o) {
        case ThrottleOnlyResult::Outcome::Finished:
            return "finished";
        case ThrottleOnlyResult::Outcome::Crashed:
            return "crashed";
        case ThrottleOnlyResult::Outcome::TimedOut:
            return "timed out";
    }
    return "?";
}

std::string flipText(const FlipResult& f) {
    char buf[96];
    if (!f.found) {
        std::snprintf(buf, sizeof buf, "none in %d", f.tried);
    } else {
        std::snprintf(buf, sizeof buf, "yes (try %d: v<%g wait %.2f turn %g)", f.tried, f.plan.speed,
                      f.plan.wait, f.plan.turn);
    }
    return buf;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<int> bikes = {0, 1, 2, 3, 4, 5, 6, 7};
    std::filesystem::path contentDir;
    bool flips = true, spread = false;
    double delay = 0.15;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--bikes") && i + 1 < argc) {
            bikes.clear();
            for (const char* p = argv[++i]; *p;) {
                bikes.push_back(std::atoi(p));
                while (*p && *p != ',') ++p;
                if (*p == ',') ++p;
            }
        } else if (!std::strcmp(argv[i], "--content-dir") && i + 1 < argc) {
            contentDir = argv[++i];
        } else if (!std::strcmp(argv[i], "--no-flips")) {
            flips = false;
        } else if (!std::strcmp(argv[i], "--delay") && i + 1 < argc) {
            delay = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--spread")) {
            spread = true;
        } else {
            std::fprintf(
                stderr,
                "usage: bike_feel [--bikes 0,3,7] [--content-dir DIR] [--no-flips] [--delay S] [--spread]\n");
            return 2;
        }
    }
    log::setSink([](log::Level level, const std::string& line) {
        if (level == log::Level::Error) std::fprintf(stderr, "%s\n", line.c_str());
    });
    GameFactory games = headlessGames(contentDir);
    if (spread) {
        // The same ride with the first press a few frames earlier or later: a bike that only
        // finishes for one press time is not one a player can trust.
        for (int bike : bikes) {
            int finished = 0, rides = 0;
            std::printf("bike %d:", bike);
            for (double at = 0.2; at <= 1.0; at += 0.05, ++rides) {
                const ThrottleOnlyResult t = throttleOnly(games, bike, 1, 150.0, at);
                const bool home = t.outcome == ThrottleOnlyResult::Outcome::Finished;
                finished += home;
                std::printf(" %s", home ? "F" : "x");
            }
            std::printf("  finished %d of %d\n", finished, rides);
        }
        return 0;
    }
    std::printf("%-5s | %-22s | %-18s | %-19s | %-40s | %-40s\n", "bike", "throttle only, level 1",
                "lean back, 3 s", "wheelie, late rider", "back flip, level 1 jump",
                "front flip, level 4 cliff");
    for (int bike : bikes) {
        const ThrottleOnlyResult t = throttleOnly(games, bike);
        const LeanBackResult l = leanBackAtStandstill(games, bike);
        const WheelieResult w = wheelieHold(games, bike, delay);
        char throttle[64], lean[64], wheelie[64];
        std::snprintf(throttle, sizeof throttle, "%s %.1f s", outcomeName(t.outcome), t.seconds);
        if (l.flipped)
            std::snprintf(lean, sizeof lean, "over after %.1f s", l.overAt);
        else
            std::snprintf(lean, sizeof lean, "max %.0f deg", l.maxPitch);
        std::snprintf(wheelie, sizeof wheelie, "%.2f s%s", w.held, w.crashed ? " crash" : "");
        std::string back = "-", front = "-";
        if (flips) {
            back = flipText(findFlip(games, bike, levelOneBackFlip()));
            front = flipText(findFlip(games, bike, levelFourFrontFlip()));
        }
        std::printf("%-5d | %-22s | %-18s | %-19s | %-40s | %-40s\n", bike, throttle, lean, wheelie,
                    back.c_str(), front.c_str());
        std::fflush(stdout);
    }
    return 0;
}
