// Rides a race headless and prints both bikes' progress: where the player and the opponent are
// every second, and when each crossed the finish. The player is the course rider (at full
// throttle, keeping the nose to the ground) or, with --input, an input script. Good for tuning a
// course against the opponent's pace.
//
//   build/tools/race_pace --race 5 [--bike 0] [--input content/autopilot/race05.txt]
//                         [--requirement] [--no-throttle] [--every SECONDS] [--seed N]
//
// --requirement stores race 5's or 7's bike requirement first (as after the menu's proposal).
#include <cstdio>
#include <cstring>
#include <string>

#include "ai/Motorcycle_Controller_AI.h"
#include "game/InputScript.h"
#include "game/RaceRequirement.h"
#include "game/RideRunner.h"
#include "game/ScriptedPresses.h"
#include "game/riders/BikeFeel.h"
#include "game/riders/CourseRider.h"
#include "game/riders/HeadlessRide.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiSystem.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Levels.h"
#include "state/SceneFlow.h"
#include "state/SharedStatics.h"

using namespace rf;

namespace {
// Gives 0 while there is no opponent or it has no body, which prints the same as an opponent
// standing at x = 0. The instance is looked up on every call, so nothing is held between frames.
float opponentX() {
    Motorcycle_Controller_AI* ai = Motorcycle_Controller_AI::instance.get();
    return ai && ai->body ? ai->body->transform().position().x : 0.0f;
}
float opponentSpeed() {
    Motorcycle_Controller_AI* ai = Motorcycle_Controller_AI::instance.get();
    return ai ? ai->speed : 0.0f;
}
}  // namespace

// Sets up one game, then rides it in one of two ways, by the course rider or by a script. Both
// loops feed the same report lambda before each frame, and the closing summary reads what it
// recorded.
int main(int argc, char** argv) {
    int race = 1, bike = 0;
    double every = 2.0;
    uint64_t seed = 3;
    bool requirement = false, noThrottle = false;
    std::string input;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--race") && i + 1 < argc)
            race = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--bike") && i + 1 < argc)
            bike = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--input") && i + 1 < argc)
            input = argv[++i];
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--every") && i + 1 < argc)
            every = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--requirement"))
            requirement = true;
        else if (!std::strcmp(argv[i], "--no-throttle"))
            noThrottle = true;
        else {
            // An option that needs a value but comes last also ends up here, since its test asks
            // for a following argument.
            std::fprintf(stderr,
                         "usage: race_pace --race N [--bike B] [--input FILE] [--requirement] "
                         "[--no-throttle] [--every S] [--seed N]\n");
            return 2;
        }
    }
    // Set before the game is built, so its start-up messages are filtered too. Errors go to stderr
    // and the rest is dropped, which keeps the progress table on stdout readable.
    log::setSink([](log::Level level, const std::string& line) {
        if (level == log::Level::Error) std::fprintf(stderr, "%s\n", line.c_str());
    });
    GameRuntime::Options options = GameRuntime::Options::offline(seed);
    auto game = std::make_unique<GameRuntime>(options);
    if (requirement) storeRaceBikeRequirement(race);
    // Negative means not finished yet; 0 or more is the finishing time in seconds.
    double playerDone = -1, opponentDone = -1;
    double nextPrint = 0;
    // Records each finish at the first call that sees it, so the times are exact to one frame. The
    // opponent counts as done once it is no longer controllable.
    auto report = [&](double t, float px) {
        if (opponentDone < 0 && !shared::Motorcycle_Controller_AI::isControllable) opponentDone = t;
        if (playerDone < 0 && BodyTrigger::finish) playerDone = t;
        // The first call prints at once, as nextPrint starts at 0.
        if (t >= nextPrint) {
            std::printf("%5.1f s  player %6.1f m  opponent %6.1f m (pace %.0f)\n", t, px, opponentX(),
                        opponentSpeed());
            // Steps from the time the line was due, not from t, so lateness does not add up: with
            // 2.0 the lines stay due at 0, 2, 4 and so on.
            nextPrint += every;
        }
    };
    if (input.empty()) {
        HeadlessRide ride(*game, HeadlessRide::Race{race, bike});
        CourseRider rider;
        // Goes on after one bike has finished, so that the other gets its time too, up to 150
        // seconds.
        while (ride.time() < 150.0 && (playerDone < 0 || opponentDone < 0)) {
            const BikeView v = ride.view();
            report(v.t, v.position.x);
            // Checked after the report, so the state at the crash can still be recorded.
            if (v.crashed) break;
            // The first 0.3 seconds are ridden with default controls; with --no-throttle the whole
            // ride is, and the rider is never asked.
            ride.frame(noThrottle || v.t < 0.3 ? RiderControls{} : rider.decide(v));
        }
    } else {
        InputScriptParse parsed = loadInputScript(input);
        // A script that does not load ends the run before any race is started.
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return 1;
        }
        rideOnBike(bike);
        startLevel(game->engine(), GameMode::Race, race);
        // The presses join the engine as a system, so the loop below only advances frames and
        // sends no input itself.
        game->engine().addSystem(std::make_shared<ScriptedPresses>(game->engine(), parsed.events, input));
        // The 150-second limit runs from here, while reported times run from go. If the buttons
        // show after 4 seconds, 146 are left to ride.
        const double start = game->engine().time().time;
        // Times count from when the riding buttons show, as the course rider's do.
        double go = -1.0;
        while (game->engine().time().time - start < 150.0 && (playerDone < 0 || opponentDone < 0)) {
            // Set once, and kept even if the button is hidden later. Until then the report gets
            // time 0.
            if (go < 0 && game->ui().isShown("Throttle")) go = game->engine().time().time;
            Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
            report(go < 0 ? 0.0 : game->engine().time().time - go,
                   mc && mc->body ? mc->body->transform().position().x : 0.0f);
            if (Motorcycle_Controller::crash) break;
            // Each frame is given a fixed sixtieth of a second rather than measured time.
            game->engine().frame(1.0 / 60.0);
        }
    }
    // The ride or script loop is over, but game is still alive, so its manager and screens can be
    // read.
    GameManager* gm = GameManager::instance.get();
    std::printf("opponent %s; ", gm && gm->instant_AI_Bike ? gm->instant_AI_Bike->name.c_str() : "?");
    // The joined strings are temporaries that last until printf returns, so their c_str pointers
    // hold for the call.
    std::printf(
        "player %s, opponent %s; %s\n",
        playerDone >= 0 ? ("finished at " + std::to_string(playerDone) + " s").c_str() : "did not finish",
        opponentDone >= 0 ? ("finished at " + std::to_string(opponentDone) + " s").c_str() : "did not finish",
        game->ui().isShown("RaceWon") ? "RaceWon shown" : "RaceWon not shown");
    // A crash or an unfinished race also ends with 0; only bad arguments (2) or a failed script
    // (1) return something else.
    return 0;
}
