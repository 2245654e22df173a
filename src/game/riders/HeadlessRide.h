#pragma once
// A level ridden headless by code instead of a finger: each frame the rider looks at the bike
// and says which of the four on-screen buttons it holds; the ride presses and releases them as a
// finger would and keeps the presses, so a ride can be written down as an input script.
#include <set>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "platform/core/Math.h"

namespace rf {

// The four riding buttons a rider holds.
struct RiderControls {
    bool throttle = false;
    bool brake = false;
    bool back = false;     // lean back
    bool forward = false;  // lean forward
    bool operator==(const RiderControls&) const = default;
};

// What a rider can see of the bike at one frame.
struct BikeView {
    double t = 0.0;        // seconds since the level started
    bool spawned = false;  // the bike exists
    float pitch = 0.0f;    // nose-up positive, degrees in (-180, 180]
    Vec3 position{0.0f};   // the frame's position
    Vec3 velocity{0.0f};
    bool frontDown = false;  // the controller's ground rays
    bool rearDown = false;
    bool inAir = false;  // the wheels' contact state
    bool crashed = false;
    bool finished = false;
    bool outOfTime = false;  // a challenge whose clock has run out
    int frontFlips = 0;
    int backFlips = 0;
};

class HeadlessRide {
  public:
    // How the rider's hands reach the bike: the level's on-screen buttons, as a finger presses
    // them (what an input script replays), or the bike's controls struct pressed directly.
    enum class Hands { Buttons, BikeControls };

    // Loads free-ride level `level` with bike `bike` as the menu would.
    HeadlessRide(GameRuntime& game, int level, int bike, Hands hands = Hands::Buttons);
    // Loads race `race` (1-8) with bike `bike` as the race menu would, closes a flip race's
    // information panel as a player does and waits for the riding buttons to show: the ride's
    // clock starts there, and its presses start with the lines that wait for that moment.
    struct Race {
        int race;
        int bike;
    };
    HeadlessRide(GameRuntime& game, Race race, Hands hands = Hands::Buttons);
    // Loads challenge level `challenge` (1-20) in its scene with bike `bike` as the challenge page
    // would, takes on the objective panel as a player does and waits through the three-two-one
    // for the riding buttons: the ride's clock starts there, as with a race.
    struct Challenge {
        int challenge;
        int bike;
    };
    HeadlessRide(GameRuntime& game, Challenge challenge, Hands hands = Hands::Buttons);

    BikeView view() const;
    // Holds `controls` for one 1/60 s frame.
    void frame(const RiderControls& controls);
    double time() const;
    // Every press and release made so far, timed as an input script replays them (with
    // Hands::BikeControls, the buttons a finger would have pressed).
    const std::vector<InputEvent>& presses() const { return presses_; }

  private:
    void set(bool& held, bool want, const char* button, double t);
    // Runs frames until the UI object at `path` is on screen (at most `limit` seconds of frames,
    // counted even while the game stands still); false if it never shows.
    bool waitUntilShown(const std::string& path, double limit);

    GameRuntime& game_;
    Hands hands_;
    double start_ = 0.0;
    RiderControls held_;
    std::vector<InputEvent> presses_;
    std::set<std::string> warnedButtons_;
};

// Script text of a ride: a comment header, then one press or release per line.
std::string scriptText(const std::vector<InputEvent>& presses, const std::vector<std::string>& header);

}  // namespace rf
