#pragma once

namespace rf {

// Turns the display's uneven frame times into whole game frames of a fixed length, so the game
// runs the same on every screen and machine as it does headless.
//
//   FramePacer pacer;
//   int due = pacer.advance(secondsSinceLastDisplayFrame);
//   for (int i = 0; i < due; ++i) engine.frame(FramePacer::kGameFrame);
//   drawWithBlend(pacer.blend());
//
// A machine that falls behind gets at most kMaxCatchUp game frames per display frame; the rest
// of the backlog is dropped, so the game slows down instead of spending ever longer frames
// catching up.
class FramePacer {
  public:
    static constexpr double kGameFrame = 1.0 / 60.0;
    static constexpr int kMaxCatchUp = 4;

    // Adds the real time since the last display frame; returns how many game frames are due.
    int advance(double elapsed);
    // How far the display is into the next game frame, 0 (at the last one) to just below 1.
    double blend() const { return owed_ / kGameFrame; }
    // Real time dropped so far because the game could not keep up.
    double droppedSeconds() const { return dropped_; }
    // Starts over with nothing owed (after a pause, or when the window comes back).
    void reset() { owed_ = 0.0; }

  private:
    double owed_ = 0.0;  // real time not yet turned into game frames, below one game frame
    double dropped_ = 0.0;
};

}  // namespace rf
