/*
 * Rides a recording again and compares the result with what it holds. The content hash and the
 * press script are checked first, so a recording that fails there returns before the store or the
 * engine is touched. The ride itself runs through RideRunner while an added engine system notes
 * the poses. Its result is then judged from coarse to fine (load, finish, time, poses), and the
 * first difference becomes the reason given.
 */
#include "game/RideReplay.h"

#include <memory>

#include "ghost/ContentHash.h"
#include "ghost/RigBodies.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Format.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {

namespace {
// Notes the rig's poses after every physics step, as the recording did, until the finish.
class PoseNotes : public EngineSystem {
  public:
    // The track takes its body count from the first step that has a controller; later steps add to
    // that same track.
    void fixedStep(double) override {
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        if (!on || !mc || BodyTrigger::finish) return;
        const auto bodies = ghost::rigBodies(mc->gameObject());
        if (track.bodies() == 0) track = ghost::PoseTrack(static_cast<int>(bodies.size()));
        track.add(ghost::posesOf(bodies));
    }
    bool on = true;
    ghost::PoseTrack track;
};

// Comparing the counts first keeps every index valid for both tracks. Positions and rotations must
// be exactly equal, with no tolerance, which is why the caller quantises the new track beforehand.
bool sameTrack(const ghost::PoseTrack& a, const ghost::PoseTrack& b) {
    if (a.bodies() != b.bodies() || a.steps() != b.steps()) return false;
    for (int s = 0; s < a.steps(); ++s)
        for (int i = 0; i < a.bodies(); ++i) {
            const ghost::BodyPose &p = a.at(s, i), &q = b.at(s, i);
            if (p.position != q.position || p.rotation != q.rotation) return false;
        }
    return true;
}
}  // namespace

// These values stay in the store after the replay; nothing here puts the earlier ones back.
void applyStartState(const ghost::RideRecording& recording) {
    for (const auto& [key, value] : recording.startState) Store::setInt(key, value);
}

ReplayCheck replayRecording(GameRuntime& game, const ghost::RideRecording& recording) {
    ReplayCheck check;
    check.outcome.mode = recording.mode;
    check.outcome.level = recording.level;
    const uint64_t hash =
        ghost::rideContentHash(game.content(), recording.mode, recording.level, recording.bike);
    // Presses made for other content would prove nothing about the physics, so a differing hash
    // ends the check without a ride.
    if (hash != recording.contentHash) {
        check.why = "it was made on another version of this course or bike";
        return check;
    }
    const InputScriptParse presses = parseInputScript(recording.presses, game.content());
    if (!presses.error.empty()) {
        check.why = "its presses do not read: " + presses.error;
        return check;
    }
    auto notes = std::make_shared<PoseNotes>();
    game.engine().addSystem(notes);
    // The start state goes in before the bike is chosen, so the recorded bike wins over any bike
    // key among the start values.
    applyStartState(recording);
    BikeForRun bike(recording.bike);
    RideRunner runner(game);
    runner.scriptName = "the recording";
    // A ride that goes another way may wait at a card for ever: half a minute past the recorded
    // finish, it has not reproduced.
    runner.maxFrames = static_cast<int>((recording.finishTime + 30.0f) * 60.0f);
    check.outcome = runner.ride(recording.mode, recording.level, presses.events);
    // The engine was handed a share of the notes and may go on stepping them, so they are switched
    // off to keep the track as the ride left it.
    notes->on = false;
    if (!check.outcome.loadError.empty()) {
        check.why = "its level does not load: " + check.outcome.loadError;
    } else if (check.outcome.result != RideOutcome::Result::Finished) {
        check.why = "the ride no longer reaches the finish";
    } else if (check.outcome.time != recording.finishTime) {
        check.why = text::concat("the ride now finishes in ", check.outcome.time, " s, not ",
                                 recording.finishTime, " s");
    } else if (!sameTrack(notes->track.quantised(), recording.poses)) {
        check.why = "the bike no longer moves as it did (the physics has changed)";
    } else {
        check.reproduced = true;
    }
    return check;
}

}  // namespace rf
