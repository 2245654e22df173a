#pragma once
// How the two in-house ad networks behave: whether each kind of ad fills, how long it takes to
// load, how long its card runs and how the viewer leaves it. The game reads content/ads.json at
// start-up; tests set their own with setAdSettings().
#include <filesystem>
#include <string>
#include <vector>

namespace rf::ads {

// What the viewer of a card does in the simulation.
enum class ViewerAction {
    WatchToEnd,  // the countdown runs out; the viewer then closes the card (or it closes itself)
    CloseEarly,  // the viewer closes the card `closeAfterSeconds` into the countdown
    ShowError,   // the card cannot be shown: the network reports an error at once
};

struct AdUnitSettings {
    bool fill = true;            // false: every load fails (no ad to serve)
    float loadSeconds = 0.2f;    // from the load call to the loaded / failed event
    float lengthSeconds = 5.0f;  // the card's countdown
    ViewerAction viewer = ViewerAction::WatchToEnd;
    float closeAfterSeconds = 1.0f;  // CloseEarly: when the viewer closes the card
    // A card whose countdown ran out closes itself this long after, or waits for the close
    // button when below zero.
    float closeWhenDoneAfter = -1.0f;
};

// The primary network: banners, interstitials and a rewarded video.
struct PeltoSettings {
    AdUnitSettings banner{true, 0.2f, 0.0f};
    AdUnitSettings interstitial{true, 0.2f, 5.0f};
    AdUnitSettings rewarded{true, 0.2f, 5.0f};
};

// The secondary video network: the skippable "video" placement and the rewarded placement.
struct VexaSettings {
    AdUnitSettings video{true, 0.2f, 5.0f};
    AdUnitSettings rewardedVideo{true, 0.2f, 5.0f};
};

// One of our own promotions that the cards and banners show, in turn.
struct Promotion {
    std::string picture = "course";  // "course" or "bike": the picture drawn on the card
    std::string title;               // "CANYON DROP"
    std::string line;                // the line under the title
};

struct AdSettings {
    PeltoSettings pelto;
    VexaSettings vexa;
    std::vector<Promotion> promotions;
};

// The settings the networks use now: those set last, else those read from content/ads.json
// (read on first use; a broken file is logged with its field and the defaults are used).
const AdSettings& adSettings();
void setAdSettings(const AdSettings& settings);
// Back to the content file (read again on next use).
void resetAdSettings();

// Reads a settings file. Throws ContentError naming the file and the field.
AdSettings readAdSettings(const std::filesystem::path& file);

}  // namespace rf::ads
