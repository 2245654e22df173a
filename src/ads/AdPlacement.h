#pragma once
// The places in the game where an ad may appear. The ad manager carries an on/off switch for
// each (content of its start-up scene, all on by default): a place switched off shows no ad of
// its own, and a banner asked for there is hidden instead.
namespace rf::ads {

enum class AdPlacement {
    LevelSelection,  // the small banner over the menu's screens (title, garage, mode and level pages)
    LevelComplete,   // the completion interstitial and the completion panel's large banner
    LevelFail,       // the fail interstitial and the fail panel's large banner
    Pause,           // the pause interstitial, the pause panel's large banner, the small banner of
                     // the level's settings screen
    Quit,            // the exit dialog's large banner
    Loading,         // the small banner over the loading panel when the 3D level picker loads a level
    Reward,          // rewarded videos (off: the scene's no-video notice)
};

}  // namespace rf::ads
