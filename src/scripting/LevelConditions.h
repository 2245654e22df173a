#pragma once
// The level-number tests some trigger behaviours make. They read the level being played
// (`CurrentLevel`: up to 40 free ride, 41-60 challenge, above 60 race) and the challenge number
// last played (`CurrentLevelSecondMode`), which keeps its value while another mode is played.
namespace rf::scripting {

// Animation starters that re-arm on level 32 and on every challenge or race level.
bool animationStartersRearm();
// The timed animation starter re-arms on level 39 and after challenge 9 was played.
bool timedAnimationRearms();
// Boats float on the island levels (1-20) and are gone from level 21 on.
bool boatsShown();
// Levels whose lifts carry the bike without taking its controls (level 28, challenge 19).
bool liftKeepsControls();

bool playingLevel(int level);

}  // namespace rf::scripting
