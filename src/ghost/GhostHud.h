#pragma once
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace rf::ghost {

// The ghost on the level's HUD: the second progress bar (the race opponent's, unused outside
// races) shows how far the ghost has come, with a line beside it saying how far ahead or behind
// it rides; the completion card says when a finish beat the best.
class GhostHud {
  public:
    // `ghostToFinish` and `playerToFinish`: straight-line distances to the finish marker.
    void showProgress(float ghostToFinish, float playerToFinish);
    void hideProgress();
    // "New best!" with the seconds gained (none on a first finish), or the best still standing.
    void showCompletionNote(bool newBest, std::optional<float> previousBest, float time);

    // Texts, for the HUD and the tests.
    static std::string gapText(float ghostAheadMetres);
    static std::string completionText(bool newBest, std::optional<float> previousBest, float time);
};

}  // namespace rf::ghost
